/*
 * Adapts the photo pop-up to a picture that already exists as a file. A touch on yes hands the
 * file at _photoPath to the share helper instead of rendering a new one, and both noAction and
 * close delete the file and its cached texture before the pop-up goes.
 */
#include "common/PhotoLargeLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

#include "common/PhotoLargeLayerReader.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/ShareHelper.h"

namespace {

constexpr const char* PHOTO_FRAME = "PhotoFrame";

}  // namespace

PhotoLargeLayer* PhotoLargeLayer::load() {
    return ScreenFlow::load<PhotoLargeLayer, PhotoLargeLayerReader>(DOCUMENT);
}

void PhotoLargeLayer::onEnter() {
    PhotoLayer::onEnter();
    // Comes after the base call, which sets its own question; this text replaces it.
    setText(TEXT_ASK_LOCAL);
}

void PhotoLargeLayer::showPhoto(engine::Texture2D* texture, const engine::Rect& rect) {
    (void)rect;
    engine::Node* frame = getPopupChild(PHOTO_FRAME);
    engine::Sprite* photo = getPhotoSprite();
    if (!frame || !texture)
        return;
    engine::Sprite* preview = engine::Sprite::createWithTexture(texture);
    if (!preview)
        return;
    // Both sprites are children of the same frame, so the position can be copied without
    // conversion.
    if (photo)
        preview->setPosition(photo->getPosition());
    preview->setScale(PREVIEW_SCALE);
    frame->addChild(preview);
}

void PhotoLargeLayer::yesAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED || _saving)
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // Not cleared in this class, so the picture is handed over only once per pop-up.
    _saving = true;
    kz::ShareHelper::shareToLocal(_photoPath);
    onPhotoSaved(_photoPath);
}

void PhotoLargeLayer::onPhotoSaved(const std::string& path) {
    if (!engine::FileUtils::getInstance()->isFileExist(path))
        return;
    showSavedState(TEXT_SAVED_LOCAL);
}

void PhotoLargeLayer::noAction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    // Must precede the removal, which may destroy this layer and _photoPath with it.
    removeCache();
    removeFromParent();
}

void PhotoLargeLayer::close(engine::Ref* sender) {
    // The base method ends by removing and releasing the pop-up, so the path has to be used first.
    removeCache();
    PhotoLayer::close(sender);
}

void PhotoLargeLayer::removeCache() {
    // An empty path means there is no capture to drop. Otherwise the same path serves as texture
    // key and file name.
    if (_photoPath.empty())
        return;
    engine::TextureCache::getInstance()->removeTextureForKey(_photoPath);
    engine::FileUtils::getInstance()->removeFile(_photoPath);
}
