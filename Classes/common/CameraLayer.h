#pragma once

#include <string>

#include "engine/base/Geometry.h"

#include "kz/DateLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
class Ref;
class Sprite;
class Texture2D;
}  // namespace engine

// Camera mode for a screen: the shooting frame over a focused cat, grabbing and tapping it,
// the wait for the captured file and the photo pop-ups. The derived screen enters and leaves
// the mode, picks the subject under a touch and renders its own content.
class CameraLayer : public kz::DateLayer {
public:
    static constexpr const char* FRAME_IMAGE = "common/shooting_space.png";
    static constexpr const char* CLOSE_IMAGE = "common/button_x.png";
    static constexpr const char* TAKE_PHOTO_MENU = "TakePhotoMenu";
    static constexpr const char* SCREEN_CAPTURE_FILE = "screen.png";
    static constexpr const char* ALERT_NAME = "AlertPop";
    static constexpr const char* CAPTURE_FAILED_LOG = "Capture screen failed.";
    static constexpr int FRAME_Z_ORDER = 5;
    // The grab area reaches this far beyond the frame on each side.
    static constexpr float GRAB_MARGIN_X = 30;
    static constexpr float GRAB_MARGIN_Y = 40;
    // A touch that moves further than this drags the frame instead of taking the photo.
    static constexpr float TAP_SLOP = 10;
    static constexpr float POLL_INTERVAL = 0.05f;
    static constexpr int POLL_LIMIT = 10;
    // Frames at most this tall (device pixels) show the design cropped at the top.
    static constexpr float SHORT_FRAME_HEIGHT = 960;
    static constexpr float DESIGN_HEIGHT = 1136;
    static constexpr int TEXT_CAPTURE_FAILED = 2;

    ENGINE_CREATE_FUNC(CameraLayer)
    ~CameraLayer() override;

    bool init() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Base part of entering camera mode: the close button "TakePhotoMenu".
    virtual void readyToTakePhoto();
    virtual void onCameraTouchBegan(const engine::Vec2& point);
    virtual void onCameraTouchMoved(const engine::Vec2& point);
    virtual void onCameraTouchEnded(const engine::Vec2& point);
    // `position` is in world coordinates; refused with an alert when the album is full.
    virtual void onCameraFocus(int catId, const engine::Vec2& position);
    // Base part of a framed capture; the derived screen renders after calling it.
    virtual void takePhoto();
    // Checks for the captured file every POLL_INTERVAL, at most POLL_LIMIT times.
    virtual void waitingPhoto();
    virtual void afterCaptured(bool success, const std::string& path);
    virtual void cancelTakingPhoto(engine::Ref* sender);
    // The photo pop-ups' close callback.
    virtual void onPhotoTaked();
    virtual void showAlert(const std::string& message);

    int getFocusedCatId() const { return _focusedCatId; }
    bool isCapturing() const { return _capturing; }
    engine::Sprite* getFocusFrame() const { return _focusFrame; }
    const std::string& getCapturedPath() const { return _capturedPath; }

protected:
    CameraLayer() = default;

    // Step 3 of a framed capture: draws `content` into a picture of the visible size and
    // writes it as SCREEN_CAPTURE_FILE; the written file then goes to the wait.
    void renderScreenCapture(engine::Node* content);
    // What a capture does once the engine reports its file written.
    void onCaptureFileWritten(const std::string& fullPath);
    // The crop rectangle (texture pixels from the top-left) of the frame's bounding box.
    engine::Rect cropRectForFrame() const;

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::Sprite* _focusFrame = nullptr;
    int _focusedCatId = 0;
    bool _dragged = false;
    bool _capturing = false;
    bool _grabbed = false;
    int _pollCount = 0;
    std::string _capturedPath;
    engine::Vec2 _touchStart;

private:
    void showFramedPopup(engine::Texture2D* texture);
    void showLargePopup(engine::Texture2D* texture, const std::string& path);
    void removeFocusFrame();
    void setTakePhotoMenuVisible(bool visible);
};
