#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

// One node's description in a screen document (a JSON object), as readers see it.
// Absent members, and members of the wrong shape, read as the fallback given.
class DocumentNode {
public:
    DocumentNode(const ValueMap& description, const std::string& documentPath);

    const ValueMap& getDescription() const { return *_description; }
    // The document this node comes from, as the game named it ("main/MainScene.csb").
    const std::string& getDocumentPath() const { return _documentPath; }

    bool has(const std::string& key) const;
    // Value::Null when absent.
    const Value& get(const std::string& key) const;

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    // [x, y]
    Vec2 getVec2(const std::string& key, const Vec2& fallback = Vec2::ZERO) const;
    // [w, h]
    Size getSize(const std::string& key, const Size& fallback = Size::ZERO) const;
    // [r, g, b]
    Color3B getColor(const std::string& key, const Color3B& fallback = Color3B::WHITE) const;
    // A member that is an object, as a description of its own (for example "callback").
    bool getObject(const std::string& key, const ValueMap** out) const;

    // "type"; "Node" when absent.
    std::string getType() const;
    std::string getName() const { return getString("name"); }
    // "class": the game class that makes this node; empty for none.
    std::string getClassName() const { return getString("class"); }
    std::vector<DocumentNode> getChildren() const;

private:
    const ValueMap* _description;
    std::string _documentPath;
};

}  // namespace engine
