#pragma once

#include "common/PhotoLayer.h"

// The pop-up after a whole-house capture: a small view of the whole picture, handed to the
// device gallery on "yes". The capture file and its texture go when the pop-up closes.
class PhotoLargeLayer : public PhotoLayer {
public:
    static constexpr const char* DOCUMENT = "common/PhotoLargeLayer.csb";
    static constexpr int TEXT_ASK_LOCAL = 4;
    static constexpr int TEXT_SAVED_LOCAL = 6;
    static constexpr float PREVIEW_SCALE = 0.3f;

    ENGINE_CREATE_FUNC(PhotoLargeLayer)
    static PhotoLargeLayer* load();

    void onEnter() override;

    // The whole texture, scaled down, where the photo sprite is; the rectangle is ignored.
    void showPhoto(engine::Texture2D* texture, const engine::Rect& rect) override;
    void yesAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void noAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void close(engine::Ref* sender) override;
    void onPhotoSaved(const std::string& path) override;

    // Drops the capture's texture-cache entry and deletes its file.
    void removeCache();

protected:
    PhotoLargeLayer() = default;
};
