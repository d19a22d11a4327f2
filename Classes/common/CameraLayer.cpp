/*
 * Drives a photo from focusing a cat to the pop-up that shows it. Focusing places the frame, a
 * drag moves it, and a tap on it calls takePhoto. The derived screen then renders its content to a
 * file, and a short poll waits for that file before afterCaptured shows the picture or an alert.
 * The focused cat id and the frame gate the touch steps, and both must last until the pop-up has
 * used them for its crop and cat.
 */
#include "common/CameraLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"
#include "engine/draw/RenderTexture.h"
#include "engine/draw/Sprite.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"

#include "common/AlertLayer.h"
#include "common/PhotoLargeLayer.h"
#include "common/PhotoLayer.h"
#include "common/Popup.h"
#include "common/TouchHooks.h"
#include "kz/Audio.h"
#include "kz/GameData.h"
#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* WAIT_KEY = "waitingPhoto";

}  // namespace

CameraLayer::~CameraLayer() = default;

bool CameraLayer::init() {
    if (!kz::DateLayer::init())
        return false;
    _touchListener = addSwallowingTouchListener(this);
    return true;
}

// The pointer is cleared along with the listener, so a repeated exit does not remove it twice.
void CameraLayer::onExit() {
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    kz::DateLayer::onExit();
}

bool CameraLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    (void)event;
    onCameraTouchBegan(touch->getLocation());
    // Claiming the touch is what brings its later move and end events here, even when no cat is
    // focused.
    return true;
}

void CameraLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    (void)event;
    onCameraTouchMoved(touch->getLocation());
}

void CameraLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    (void)event;
    if (_focusedCatId > 0 && _focusFrame)
        onCameraTouchEnded(touch->getLocation());
}

void CameraLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    (void)touch;
    (void)event;
}

void CameraLayer::readyToTakePhoto() {
    // Entering the mode twice would otherwise leave two menus with the same name, and lookups by
    // name handle just one.
    removeChildByName(TAKE_PHOTO_MENU);
    auto* item = engine::MenuItemImage::create(
        CLOSE_IMAGE, CLOSE_IMAGE, [this](engine::Ref* sender) { cancelTakingPhoto(sender); });
    if (!item)
        return;
    engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size& itemSize = item->getContentSize();
    // With a visible area of 640 by 1136 at origin zero and an item of 60 by 60, this gives (590,
    // 140), near the lower right corner. The menu itself sits at zero, so these values hold in the
    // layer's own coordinates.
    item->setPosition(origin.x + visible.width - itemSize.width + 10,
                      origin.y + itemSize.height + 80);
    engine::Menu* menu = engine::Menu::createWithArray({item});
    menu->setName(TAKE_PHOTO_MENU);
    menu->setPosition(engine::Vec2::ZERO);
    showPopup(this, menu);
}

void CameraLayer::onCameraTouchBegan(const engine::Vec2& point) {
    if (!_focusFrame || _focusedCatId <= 0)
        return;
    // Each touch starts as a possible tap; only a move beyond TAP_SLOP turns it into a drag.
    _dragged = false;
    _touchStart = point;
    engine::Rect box = _focusFrame->getBoundingBox();
    // The margin applies on both sides, hence the doubling: a frame at (100, 200) sized 200 by 100
    // can be grabbed from (70, 160) to (330, 340).
    engine::Rect grabArea(box.origin.x - GRAB_MARGIN_X, box.origin.y - GRAB_MARGIN_Y,
                          box.size.width + 2 * GRAB_MARGIN_X, box.size.height + 2 * GRAB_MARGIN_Y);
    _grabbed = grabArea.containsPoint(point);
    // An empty box can be grabbed through its margins, but dividing by its size below would fail,
    // so its anchor and position stay unchanged.
    if (!_grabbed || box.size.width <= 0 || box.size.height <= 0)
        return;
    // Re-anchored under the finger, so that dragging keeps the grab point under it.
    _focusFrame->setAnchorPoint(engine::Vec2((point.x - box.origin.x) / box.size.width,
                                             (point.y - box.origin.y) / box.size.height));
    _focusFrame->setPosition(point);
}

void CameraLayer::onCameraTouchMoved(const engine::Vec2& point) {
    if (!_focusFrame || _focusedCatId <= 0 || !_grabbed)
        return;
    // The flag stays set once the slop is exceeded, so dragging away and back to the start does
    // not take a photo. The frame follows the finger even within the slop.
    if (_touchStart.distance(point) > TAP_SLOP)
        _dragged = true;
    _focusFrame->setPosition(point);
}

void CameraLayer::onCameraTouchEnded(const engine::Vec2& point) {
    (void)point;
    if (!_focusFrame || _focusedCatId <= 0)
        return;
    // The touch must have begun in the grab area; a tap elsewhere leaves the frame waiting.
    if (_grabbed && !_dragged)
        takePhoto();
}

void CameraLayer::onCameraFocus(int catId, const engine::Vec2& position) {
    kz::Audio::getInstance()->playEffect("decision.mp3");
    // Checked before any state changes, so a refusal keeps the previous focus and frame. A cat
    // without a name entry gives an alert with an empty name.
    if (kz::UserData::getInstance()->getPhotos(catId).size() >=
        static_cast<size_t>(kz::UserData::ALBUM_LIMIT)) {
        engine::ValueMap cat = kz::GameData::getInstance()->getCatData(catId);
        auto name = cat.find("name");
        showAlert(Localization::getAlbumIsFull(name != cat.end() ? name->second.asString() : ""));
        return;
    }
    _focusedCatId = catId;
    // One frame sprite is reused while the mode lasts; focusing another cat just moves it.
    if (!_focusFrame) {
        _focusFrame = engine::Sprite::create(FRAME_IMAGE);
        if (!_focusFrame)
            return;
        addChild(_focusFrame, FRAME_Z_ORDER);
    }
    _focusFrame->setVisible(true);
    _focusFrame->setPosition(position);
}

// Resets the poll state and hides the camera controls. The frame is hidden, not removed, because
// its box is still needed for the crop; afterCaptured removes it and shows the menu again.
void CameraLayer::takePhoto() {
    kz::Audio::getInstance()->playEffect("camera.mp3");
    _capturing = true;
    _pollCount = 0;
    _capturedPath.clear();
    if (_focusFrame)
        _focusFrame->setVisible(false);
    setTakePhotoMenuVisible(false);
    // The fixed capture file is read afresh, not served from the cache.
    engine::TextureCache::getInstance()->removeTextureForKey(
        engine::FileUtils::getInstance()->getWritablePath() + SCREEN_CAPTURE_FILE);
}

void CameraLayer::renderScreenCapture(engine::Node* content) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::RenderTexture* picture = engine::RenderTexture::create(
        static_cast<int>(visible.width), static_cast<int>(visible.height));
    // Even without a picture the path goes to the wait, so afterCaptured still runs and ends the
    // capturing state.
    if (!picture) {
        onCaptureFileWritten(engine::FileUtils::getInstance()->getWritablePath() +
                             SCREEN_CAPTURE_FILE);
        return;
    }
    picture->begin();
    picture->visitNode(content);
    picture->end();
    // Kept alive until the report comes, even if the screen is replaced meanwhile.
    engine::RefPtr<CameraLayer> self(this);
    bool scheduled = picture->saveToFile(
        SCREEN_CAPTURE_FILE, true, [self](engine::RenderTexture*, const std::string& fullPath) {
            self->onCaptureFileWritten(fullPath);
        });
    if (!scheduled) {
        // The wait then runs out and reports the failure.
        onCaptureFileWritten(engine::FileUtils::getInstance()->getWritablePath() +
                             SCREEN_CAPTURE_FILE);
    }
}

void CameraLayer::onCaptureFileWritten(const std::string& fullPath) {
    _capturedPath = fullPath;
    waitingPhoto();
}

// Each check is a one-shot timer that schedules the next, so the first comes after 0.05 seconds
// and the tenth, after about half a second, reports failure if the file is still absent. The count
// restarts in takePhoto, not here.
void CameraLayer::waitingPhoto() {
    scheduleOnce(
        [this](float) {
            if (engine::FileUtils::getInstance()->isFileExist(_capturedPath)) {
                afterCaptured(true, _capturedPath);
                return;
            }
            ++_pollCount;
            if (_pollCount >= POLL_LIMIT)
                afterCaptured(false, _capturedPath);
            else
                waitingPhoto();
        },
        POLL_INTERVAL, WAIT_KEY);
}

void CameraLayer::afterCaptured(bool success, const std::string& path) {
    // A file that exists but cannot be loaded as a texture ends in the same alert as a missing
    // one.
    engine::Texture2D* texture =
        success ? engine::TextureCache::getInstance()->addImage(path) : nullptr;
    if (texture) {
        // Compares the texture's width with the window's: at a window width of 640, a texture 640
        // wide is cropped to the frame, and a wider one is shown uncropped.
        if (texture->getContentSize().width > engine::Director::getInstance()->getWinSize().width)
            showLargePopup(texture, path);
        else
            showFramedPopup(texture);
    } else {
        engine::log("%s", CAPTURE_FAILED_LOG);
        showAlert(Localization::getText(TEXT_CAPTURE_FAILED));
    }
    // The reset comes after the pop-up is built, because showFramedPopup reads the cat id and the
    // frame's box. Clearing them earlier would pass cat 0 and the whole texture.
    _focusedCatId = 0;
    removeFocusFrame();
    setTakePhotoMenuVisible(true);
    _capturing = false;
}

void CameraLayer::showLargePopup(engine::Texture2D* texture, const std::string& path) {
    PhotoLargeLayer* popup = PhotoLargeLayer::load();
    if (!popup)
        return;
    popup->setCloseCallback([this]() { onPhotoTaked(); });
    showPopup(this, popup);
    popup->setPhotoPath(path);
    popup->showPhoto(texture, engine::Rect());
}

void CameraLayer::showFramedPopup(engine::Texture2D* texture) {
    PhotoLayer* popup = PhotoLayer::load();
    if (!popup)
        return;
    popup->setCloseCallback([this]() { onPhotoTaked(); });
    showPopup(this, popup);
    engine::Rect crop = _focusFrame ? cropRectForFrame()
                                    : engine::Rect(engine::Vec2::ZERO, texture->getContentSize());
    popup->setCatId(_focusedCatId);
    popup->showPhoto(texture, crop);
}

// The frame must exist; the caller checks this.
engine::Rect CameraLayer::cropRectForFrame() const {
    engine::Director* director = engine::Director::getInstance();
    engine::Rect crop = _focusFrame->getBoundingBox();
    // Texture rows run from the top.
    crop.origin.y = director->getWinSize().height - crop.origin.y - crop.size.height;
    float frameHeight = director->getFrameSize().height;
    // At a frame height of 960 the origin moves up by 1136 - 960 = 176, so 636 becomes 460. The
    // width, height and x stay as they are.
    if (frameHeight <= SHORT_FRAME_HEIGHT)
        crop.origin.y -= DESIGN_HEIGHT - frameHeight;
    return crop;
}

void CameraLayer::cancelTakingPhoto(engine::Ref* sender) {
    (void)sender;
    kz::Audio::getInstance()->playEffect("return.mp3");
    if (_focusedCatId > 0) {
        _focusedCatId = 0;
        if (_focusFrame)
            _focusFrame->setVisible(false);
    }
    removeFocusFrame();
    removeChildByName(TAKE_PHOTO_MENU);
    _capturing = false;
}

// Does nothing here; a derived screen can override it to react when a photo pop-up closes.
void CameraLayer::onPhotoTaked() {}

void CameraLayer::showAlert(const std::string& message) {
    // Looked up before the new alert is added, which would otherwise be found itself. When one is
    // already open, the new one gets a transparent panel, so the dimming is not doubled.
    bool alreadyShown = getChildByName(ALERT_NAME) != nullptr;
    AlertLayer* alert = AlertLayer::load();
    if (!alert)
        return;
    alert->setName(ALERT_NAME);
    showPopup(this, alert);
    // Follows showPopup because the message label is made when the alert enters.
    alert->showMessage(message, alreadyShown);
}

void CameraLayer::removeFocusFrame() {
    if (!_focusFrame)
        return;
    _focusFrame->removeFromParent();
    // The sprite may be freed once its parent lets go, so the pointer must not outlive the
    // removal; null also makes the next focus create a new frame.
    _focusFrame = nullptr;
}

void CameraLayer::setTakePhotoMenuVisible(bool visible) {
    if (engine::Node* menu = getChildByName(TAKE_PHOTO_MENU))
        menu->setVisible(visible);
}
