#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A picture widget. Its content size follows the picture (or the texture rectangle) unless
// it has a custom size, over which the picture is stretched. Touches off by default.
class ImageView : public Widget {
public:
    ENGINE_CREATE_FUNC(ImageView)
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _file; }
    // Pixels from the top-left of the texture.
    void setTextureRect(const Rect& rectPixels);
    const Rect& getTextureRect() const;

    Node* getVirtualRenderer() override;
    Sprite* getImageRenderer() const { return _renderer; }
    Size getVirtualRendererSize() const override;

protected:
    ImageView() { _ignoreSize = true; }
    void onSizeChanged() override;

    Sprite* _renderer = nullptr;
    std::string _file;
};

}  // namespace ui
}  // namespace engine
