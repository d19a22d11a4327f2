#pragma once

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

namespace engine {
class Sprite;
class Texture2D;
namespace ui {
class Widget;
}
}  // namespace engine

// The pop-up after a framed capture: shows the framed part of the screen and saves it into
// the cat's album. Its document has "Popup" holding "PhotoFrame"/"PhotoSprite", the text
// "TextLabel" and the buttons "YesButton", "NoButton", "TwitterButton" and "CloseButton".
class PhotoLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "common/PhotoLayer.csb";
    static constexpr int TEXT_ASK = 3;
    static constexpr int TEXT_SAVED = 5;

    ENGINE_CREATE_FUNC(PhotoLayer)
    // Registers the reader, loads the document and localises it; null when that fails.
    static PhotoLayer* load();

    void onEnter() override;

    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    virtual int getCatId() const;
    virtual void setCatId(int catId);
    // The photo sprite shows `rect` (texture pixels from the top-left) of the texture.
    virtual void showPhoto(engine::Texture2D* texture, const engine::Rect& rect);
    virtual void yesAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void noAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void close(engine::Ref* sender);
    // Records the written photo in the album; a missing file changes nothing.
    virtual void onPhotoSaved(const std::string& path);

    void setCloseCallback(const std::function<void()>& callback) { _closeCallback = callback; }
    const std::function<void()>& getCloseCallback() const { return _closeCallback; }
    void setPhotoPath(const std::string& path) { _photoPath = path; }
    const std::string& getPhotoPath() const { return _photoPath; }
    bool isSaving() const { return _saving; }

    // The named child of "Popup", or null.
    engine::Node* getPopupChild(const std::string& name) const;
    engine::Sprite* getPhotoSprite() const;

protected:
    PhotoLayer() = default;

    // Only "CloseButton" is left, and the text says what happened.
    void showSavedState(int textId);
    void setText(int textId);
    void setPopupChildVisible(const std::string& name, bool visible);

    int _catId = 0;
    bool _saving = false;
    std::function<void()> _closeCallback;
    std::string _photoPath;

private:
    // The share button is never shown in this distribution, so its touches change nothing.
    void tweet(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
