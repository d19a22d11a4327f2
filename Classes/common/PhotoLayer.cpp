/*
 * Runs a pop-up that asks whether to keep a photo and saves it on yes. showPhoto puts a region of
 * a texture on the document's sprite; yesAction draws that region into a render texture and saves
 * it, and the save report records the file and switches the buttons to the saved state. _saving is
 * set from the accepted touch until that report and blocks further touches on yes. Nodes are
 * reached by name, and steps whose node is absent are skipped.
 */
#include "common/PhotoLayer.h"

#include "engine/core/Clock.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Text.h"

#include "common/CallbackTable.h"
#include "common/PhotoLayerReader.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

// These must match the node names in the screen document; the sprite sits inside the frame, the
// others are looked up directly under the popup node.
constexpr const char* POPUP = "Popup";
constexpr const char* PHOTO_FRAME = "PhotoFrame";
constexpr const char* PHOTO_SPRITE = "PhotoSprite";
constexpr const char* TEXT_LABEL = "TextLabel";
constexpr const char* YES_BUTTON = "YesButton";
constexpr const char* NO_BUTTON = "NoButton";
constexpr const char* TWITTER_BUTTON = "TwitterButton";
constexpr const char* CLOSE_BUTTON = "CloseButton";

}  // namespace

PhotoLayer* PhotoLayer::load() {
    return ScreenFlow::load<PhotoLayer, PhotoLayerReader>(DOCUMENT);
}

void PhotoLayer::onEnter() {
    engine::Layer::onEnter();
    // Close appears only in the saved state, where it takes the place of the yes and no buttons.
    setPopupChildVisible(TWITTER_BUTTON, false);
    setPopupChildVisible(CLOSE_BUTTON, false);
    setText(TEXT_ASK);
}

std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>
PhotoLayer::onLocateTouchCallback(const std::string& callbackName) {
    using Handler = void (PhotoLayer::*)(engine::Ref*, engine::ui::Widget::TouchEventType);
    // A call through a pointer to a virtual method still reaches the override, so a subclass that
    // overrides yesAction or noAction needs no table of its own.
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"yesAction", &PhotoLayer::yesAction},
        {"noAction", &PhotoLayer::noAction},
        {"tweet", &PhotoLayer::tweet},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

std::function<void(engine::Ref*)> PhotoLayer::onLocateClickCallback(
    const std::string& callbackName) {
    using Handler = void (PhotoLayer::*)(engine::Ref*);
    static const std::pair<const char*, Handler> CALLBACKS[] = {
        {"close", &PhotoLayer::close},
    };
    return findCallback(this, CALLBACKS, callbackName);
}

int PhotoLayer::getCatId() const {
    return _catId;
}

void PhotoLayer::setCatId(int catId) {
    _catId = catId;
}

void PhotoLayer::showPhoto(engine::Texture2D* texture, const engine::Rect& rect) {
    engine::Sprite* photo = getPhotoSprite();
    if (!photo || !texture)
        return;
    photo->setTexture(texture);
    // The rectangle picks the visible part of the texture; yesAction reads it back, so the saved
    // picture holds just that part.
    photo->setTextureRect(rect);
}

void PhotoLayer::yesAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED || _saving)
        return;
    engine::Sprite* photo = getPhotoSprite();
    // Tested before the sound and the flag, so a touch without a photo leaves the button usable.
    if (!photo || !photo->getTexture())
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    _saving = true;
    // Named by the second; a second photo in the same second gets a suffix, not the same file.
    std::string fileName =
        kz::UserData::getInstance()->newPhotoName(engine::Clock::getInstance().nowSeconds());

    // A second sprite is drawn, so that the one on screen keeps its anchor and position in the
    // pop-up.
    engine::Sprite* copy =
        engine::Sprite::createWithTexture(photo->getTexture(), photo->getTextureRect());
    const engine::Size& size = photo->getContentSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!copy || !picture) {
        // No save was started, so no report would clear the flag; without this, yes would stay
        // blocked.
        _saving = false;
        return;
    }
    // Anchored at its bottom-left corner and placed at zero, the copy covers the picture exactly.
    // With a centred anchor only its upper right quarter would land inside.
    copy->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    copy->setPosition(engine::Vec2::ZERO);
    picture->begin();
    picture->visitNode(copy);
    picture->end();
    // The pop-up outlives a report that comes after it was closed.
    engine::RefPtr<PhotoLayer> self(this);
    bool scheduled = picture->saveToFile(
        fileName, true, [self](engine::RenderTexture*, const std::string& fullPath) {
            // The path is passed as an argument because _photoPath is assigned only after this
            // call. The flag is cleared last, whether or not the file turned out to exist.
            self->onPhotoSaved(fullPath);
            self->_photoPath = fullPath;
            self->_saving = false;
        });
    // A save that was not scheduled brings no report, so the flag is cleared here to allow another
    // try.
    if (!scheduled)
        _saving = false;
}

void PhotoLayer::onPhotoSaved(const std::string& path) {
    // A missing file means the save failed: nothing is recorded, and the question stays with its
    // yes and no buttons.
    if (!engine::FileUtils::getInstance()->isFileExist(path))
        return;
    kz::UserData::getInstance()->savePhotoData(_catId, path);
    showSavedState(TEXT_SAVED);
}

void PhotoLayer::noAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}

void PhotoLayer::close(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // A copy: the callback may end up removing this pop-up.
    std::function<void()> callback = _closeCallback;
    // The extra reference keeps this object valid through removeFromParent even if the callback
    // has already removed it. release may destroy it, so nothing may touch a member afterwards.
    retain();
    if (callback)
        callback();
    removeFromParent();
    release();
}

void PhotoLayer::tweet(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    (void)type;
}

engine::Node* PhotoLayer::getPopupChild(const std::string& name) const {
    engine::Node* popup = getChildByName(POPUP);
    // Looks only at direct children of the popup node; null when either the popup or the child is
    // missing.
    return popup ? popup->getChildByName(name) : nullptr;
}

engine::Sprite* PhotoLayer::getPhotoSprite() const {
    engine::Node* frame = getPopupChild(PHOTO_FRAME);
    return frame ? frame->getChildByName<engine::Sprite*>(PHOTO_SPRITE) : nullptr;
}

// Leaves close as the one visible button of the four, so a saved photo cannot be saved again from
// the same pop-up.
void PhotoLayer::showSavedState(int textId) {
    setPopupChildVisible(YES_BUTTON, false);
    setPopupChildVisible(NO_BUTTON, false);
    setPopupChildVisible(TWITTER_BUTTON, false);
    setPopupChildVisible(CLOSE_BUTTON, true);
    setText(textId);
}

void PhotoLayer::setText(int textId) {
    // The cast gives null both for a missing node and for one that is not a text, and either way
    // nothing changes.
    if (auto* text = dynamic_cast<engine::ui::Text*>(getPopupChild(TEXT_LABEL)))
        text->setString(Localization::getText(textId));
}

void PhotoLayer::setPopupChildVisible(const std::string& name, bool visible) {
    if (engine::Node* node = getPopupChild(name))
        node->setVisible(visible);
}
