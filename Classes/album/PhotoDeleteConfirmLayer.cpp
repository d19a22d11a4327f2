/*
 * Fills the delete confirmation with its question and photo, and turns its two buttons into
 * outcomes. Loading writes the question into the built document, and a photo is set separately by
 * path. Either answer takes the layer off its parent, but only a yes runs the stored callback
 * first.
 */
#include "album/PhotoDeleteConfirmLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Text.h"

#include "album/PhotoDeleteConfirmLayerReader.h"
#include "common/ScreenFlow.h"
#include "kz/Audio.h"
#include "kz/Localization.h"

namespace {

constexpr const char* NO_PICTURE = "cats/no_picture.png";
constexpr size_t MESSAGE_PARENT = 1;
constexpr size_t MESSAGE_CHILD = 3;

// The question sits in the fourth child of the document's second top-level child.
engine::ui::Text* messageText(engine::Node* root) {
    const auto& top = root->getChildren();
    if (top.size() <= MESSAGE_PARENT)
        return nullptr;
    const auto& children = top[MESSAGE_PARENT]->getChildren();
    if (children.size() <= MESSAGE_CHILD)
        return nullptr;
    return dynamic_cast<engine::ui::Text*>(children[MESSAGE_CHILD]);
}

}  // namespace

PhotoDeleteConfirmLayer* PhotoDeleteConfirmLayer::load() {
    auto* layer =
        ScreenFlow::load<PhotoDeleteConfirmLayer, PhotoDeleteConfirmLayerReader>(DOCUMENT);
    if (!layer)
        return nullptr;
    if (engine::ui::Text* text = messageText(layer))
        text->setString(MESSAGE);
    return layer;
}

// Calls Layer's version directly, so any entering step of PhotoLayer is bypassed.
void PhotoDeleteConfirmLayer::onEnter() {
    engine::Layer::onEnter();
}

void PhotoDeleteConfirmLayer::yesAction(engine::Ref* sender,
                                        engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // A copy is run, so the callback may replace the stored one while it executes.
    std::function<void()> callback = _deleteCallback;
    // The callback may take this layer off its parent; the extra reference keeps it alive until
    // removeFromParent has run.
    retain();
    if (callback)
        callback();
    removeFromParent();
    release();
}

void PhotoDeleteConfirmLayer::noAction(engine::Ref* sender,
                                       engine::ui::Widget::TouchEventType type) {
    (void)sender;
    if (type != engine::ui::Widget::TouchEventType::ENDED)
        return;
    kz::Audio::getInstance()->playEffect("return.mp3");
    removeFromParent();
}

void PhotoDeleteConfirmLayer::showPhoto(const std::string& path) {
    engine::Sprite* sprite = getPhotoSprite();
    if (!sprite)
        return;
    const bool present = !path.empty() && engine::FileUtils::getInstance()->isFileExist(path);
    sprite->setTexture(present ? path : NO_PICTURE);
}
