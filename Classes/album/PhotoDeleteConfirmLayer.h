#pragma once

#include <functional>
#include <string>

#include "common/PhotoLayer.h"

// Asks before a photo is deleted ("album/PhotoDeleteConfirmLayer.csb"), showing the photo.
class PhotoDeleteConfirmLayer : public PhotoLayer {
public:
    static constexpr const char* DOCUMENT = "album/PhotoDeleteConfirmLayer.csb";
    static constexpr const char* MESSAGE = "你确定要删除吗喵？删除后无法找回哒喵！";

    ENGINE_CREATE_FUNC(PhotoDeleteConfirmLayer)
    // Registers the reader, builds the document with the question and localises it; null
    // when that fails.
    static PhotoDeleteConfirmLayer* load();

    // The buttons stay as the document has them.
    void onEnter() override;

    void yesAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    void noAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;
    // The photo file, or the no-picture image when it is missing.
    virtual void showPhoto(const std::string& path);

    void setDeleteCallback(const std::function<void()>& callback) { _deleteCallback = callback; }

protected:
    PhotoDeleteConfirmLayer() = default;

private:
    std::function<void()> _deleteCallback;
};
