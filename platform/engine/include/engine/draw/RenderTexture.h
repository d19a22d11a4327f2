#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Image;
class Sprite;
class Texture2D;

// An off-screen picture of its own size, one pixel per point whatever the design
// resolution. Between begin and end, visited nodes draw with their own transform (their
// parent ignored).
class RenderTexture : public Node {
public:
    using SavedCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null for a size below one pixel.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    void begin();
    // Colour parts from 0 to 1.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    // Draws the node as if it were the root: node->visit(renderer(), identity).
    void visitNode(Node* node);
    void end();

    Renderer& renderer() { return *_renderer; }
    Texture2D* getTexture() const { return _texture; }
    // Shows the result the right way up: a child of this node, anchored at its origin.
    Sprite* getSprite() const { return _sprite; }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // A copy of the current pixels; the caller releases it.
    Image* newImage() const;
    // Writes a PNG with alpha into the writable folder (an absolute name is used as it is).
    // The callback, with the full path, runs on the main thread at a later frame; this
    // object stays alive until it has run. False (nothing scheduled) when the file cannot
    // be written.
    bool saveToFile(const std::string& fileName, const SavedCallback& callback = nullptr);
    bool saveToFile(const std::string& fileName, bool isRGBA, const SavedCallback& callback);

protected:
    RenderTexture() = default;
    cairo_surface_t* _surface = nullptr;
    std::unique_ptr<Renderer> _renderer;
    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    bool _drawing = false;
};

}  // namespace engine
