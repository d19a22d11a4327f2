#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    SHOW_ALL,   // the whole design stays visible, letterboxed
    NO_BORDER,  // the screen is filled, the design cropped
};

class Director {
public:
    static Director* getInstance();

    // --- scenes -------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect at the next frame. A TransitionFade runs its fade: input is off, the
    // outgoing scene exits at the midpoint before the incoming one enters, whose
    // transition finishes when the fade ends. getRunningScene() answers the incoming
    // scene from the call on. A replace during a fade runs when that fade ends.
    void replaceScene(Scene* sceneOrTransition);
    Scene* getRunningScene() const;
    // The scene on screen and receiving touches: the outgoing one until a fade's midpoint.
    Scene* getDisplayedScene() const;
    bool isInTransition() const;
    // Called when a fade has ended, with the scene it brought in (after that scene's
    // onEnterTransitionDidFinish). The fade's midpoint starts a new texture use count, so
    // the listener can tell the pictures the new scene used from the old scene's.
    void setSceneShownListener(std::function<void(Scene*)> listener);

    // --- display ------------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const;
    // The framebuffer in device pixels; defaults to the design size.
    void setFrameSize(const Size& pixels);
    Size getFrameSize() const;
    Size getWinSize() const;  // the design size
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Device pixels per design point.
    float getFrameScale() const;
    // Where the design area sits in the framebuffer (letterbox offsets included).
    Rect getViewportInFrame() const;
    // A framebuffer pixel (origin top-left, y down) as a design point (origin bottom-left).
    Vec2 convertFrameToDesign(const Vec2& framePixel) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool show);
    bool isDisplayStats() const;

    // --- the frame loop -----------------------------------------------------
    // The background hook stops the loop; while stopped a frame does nothing. The first
    // frame after a restart has dt 0, and one frame's dt is capped at 0.25 s.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    // One frame: task queue, pending scene change, scheduler (timers, per-frame updates),
    // actions, physics, render (when a renderer is attached), autorelease pool drain.
    // dt is the real time since the previous call, as the front end measured or simulated
    // it. In Clock's VIRTUAL mode the device clock advances by dt here, even while the
    // loop is stopped (time passes in the background); the frame itself uses the capped dt.
    void mainLoop(float dt);
    float getDeltaTime() const;
    unsigned long long getTotalFrames() const;

    // Draws the running scene (and any fade) into the renderer's framebuffer.
    void drawScene(Renderer& renderer);
    // A renderer that mainLoop draws into every frame (the desktop's); null for none.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Ends every scene and forgets all state: a fresh engine for the next test.
    void reset();

private:
    Director();
    ~Director();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
