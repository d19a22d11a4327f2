#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from sheets' frame lists. A frame list is a property list
// whose root dict holds "frames" (frame name -> dict with "frame" "{{x,y},{w,h}}" in
// texture pixels from the top-left, optional "offset" "{x,y}", "sourceSize" "{w,h}" and
// "rotated") and "metadata" (with "textureFileName").
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Empties the cache (tests start from nothing).
    static void destroyInstance();

    // Loads the list's frames over the texture (through the texture cache). A missing or
    // damaged list or a missing texture logs one line and adds nothing. A list loaded
    // before is not read again (while the texture cache decodes ahead, its texture's pixels,
    // if let go, start decoding on a worker).
    void addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    // The texture is the list's "textureFileName", next to the list.
    void addSpriteFramesWithFile(const std::string& plistPath);
    // As addSpriteFramesWithFile, but the texture's pixels are decoded only when a frame is
    // first drawn (TextureCache::addImageDeferred): the frames are there at once.
    void addSpriteFramesDecodedOnUse(const std::string& plistPath, const std::string& texturePath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

    // Retains the frame, replacing any under that name. Null logs one line.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent, without a log line: callers probe for frames this way.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames a list added.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // Removes every frame.
    void removeSpriteFrames();
    void clear() { removeSpriteFrames(); }
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    struct Entry {
        SpriteFrame* frame = nullptr;  // retained
        std::string list;              // the frame list that added it; empty for addSpriteFrame
    };
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::string listKey(const std::string& plistPath) const;
    void addList(const std::string& plistPath, const std::string& texturePath, bool deferred);
    void addFramesOfList(const std::string& listKey, const ValueMap& frames, Texture2D* texture);
    void put(const std::string& name, SpriteFrame* frame, const std::string& list);

    std::unordered_map<std::string, Entry> _frames;
    std::unordered_set<std::string> _loadedLists;
};

}  // namespace engine
