/*
 * Runs the frame loop and decides which scene is on screen. mainLoop keeps a fixed order: pending
 * tasks, scene changes, scheduler, actions, physics of the shown scene, drawing, then the
 * autorelease drain. replaceScene only queues a change, which a later frame starts once no fade is
 * in progress; a fade swaps the scenes at its midpoint. The display methods fit the design
 * resolution into the frame or the renderer's surface with a single scale chosen by the resolution
 * policy.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// After a long stall, the scheduler, actions, physics and fades advance by at most this many
// seconds.
constexpr float MAX_FRAME_DT = 0.25f;
// Float frames of 1/60 s must reach a fade's midpoint and end on the expected frame.
constexpr double FADE_TOLERANCE = 1e-6;
const Size DEFAULT_DESIGN_SIZE(640, 1136);

// The reference keeps a queued scene alive until its turn comes.
struct SceneChange {
    RefPtr<Scene> scene;
    float fadeDuration = 0;  // 0: no fade
    Color3B fadeColor;
};

// Until the midpoint shownScene is outScene; from then on it is inScene and outScene is empty.
struct Fade {
    RefPtr<Scene> outScene;
    RefPtr<Scene> inScene;
    double duration = 0;
    double elapsed = 0;
    Color3B color;
    bool midpointPassed = false;
};

// NO_BORDER takes the larger factor and fills the frame, cutting off part of the design; the other
// policies take the smaller one, so all of it fits. A 1280 x 1136 frame with a 640 x 1136 design
// gives factors 2 and 1, hence a scale of 2 or 1.
float policyScale(const Size& frame, const Size& design, ResolutionPolicy policy) {
    if (design.width <= 0 || design.height <= 0)
        return 1;
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    return policy == ResolutionPolicy::NO_BORDER ? std::max(sx, sy) : std::min(sx, sy);
}

}  // namespace

struct Director::Impl {
    std::unique_ptr<Scheduler> scheduler{new Scheduler()};
    std::unique_ptr<ActionManager> actionManager{new ActionManager()};
    std::unique_ptr<EventDispatcher> eventDispatcher{new EventDispatcher()};

    RefPtr<Scene> shownScene;  // on screen and running (the outgoing one during a fade)
    std::unique_ptr<Fade> fade;
    std::function<void(Scene*)> sceneShown;
    std::deque<SceneChange> pendingChanges;

    Size designSize = DEFAULT_DESIGN_SIZE;
    ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL;
    bool frameSizeSet = false;
    Size frameSize;
    double animationInterval = 1.0 / 60;
    bool displayStats = false;

    bool animating = true;
    // Set by startAnimation and used up by the next frame that mainLoop runs.
    bool nextFrameDtZero = false;
    float deltaTime = 0;
    unsigned long long totalFrames = 0;
    Renderer* renderer = nullptr;

    // Without a frame size the design size stands in for it, which makes the scale 1.
    Size frame() const { return frameSizeSet ? frameSize : designSize; }

    void enterAtOnce(Scene* scene);
    void exitScene(Scene* scene);
    void startChange(SceneChange change);
    void advanceFade(float dt);
    void processSceneChanges(float dt);
    void endAllScenes();
};

void Director::Impl::exitScene(Scene* scene) {
    if (!scene || !scene->isRunning())
        return;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
}

void Director::Impl::enterAtOnce(Scene* scene) {
    // Holds the scene while the exit callbacks of the old one run.
    RefPtr<Scene> keep(scene);
    if (shownScene && shownScene.get() != scene) {
        RefPtr<Scene> old = shownScene;
        // Cleared before the exit, so the old scene's callbacks get null from getDisplayedScene.
        shownScene.reset();
        exitScene(old.get());
    }
    shownScene = scene;
    // Both checks let a scene that is already shown pass through without entering twice.
    if (!scene->isRunning())
        scene->onEnter();
    if (!scene->isTransitionFinished())
        scene->onEnterTransitionDidFinish();
}

void Director::Impl::startChange(SceneChange change) {
    // With no duration, or nothing on screen to fade from, the switch happens within this frame.
    // The sceneShown listener is not called on this path, only at the end of a fade.
    if (change.fadeDuration <= 0 || !shownScene) {
        enterAtOnce(change.scene.get());
        return;
    }
    fade.reset(new Fade());
    fade->outScene = shownScene;
    fade->inScene = change.scene;
    fade->duration = change.fadeDuration;
    fade->color = change.fadeColor;
    // This cancels the touches in progress as well. Input stays off until advanceFade finishes the
    // fade.
    eventDispatcher->setTouchEnabled(false);
    if (shownScene->isRunning())
        shownScene->onExitTransitionDidStart();
}

void Director::Impl::advanceFade(float dt) {
    fade->elapsed += dt;
    double progress = fade->elapsed / fade->duration;
    // One step can pass both the midpoint and the end: a 0.2 s fade with a dt of 0.25 reaches
    // 1.25, and both blocks run in the same call.
    if (!fade->midpointPassed && progress + FADE_TOLERANCE >= 0.5) {
        fade->midpointPassed = true;
        // The outgoing scene is gone before the incoming one enters.
        RefPtr<Scene> out = fade->outScene;
        // Switched before the outgoing scene exits, so its callbacks already see the incoming one
        // as displayed. The local out keeps the old scene alive meanwhile.
        shownScene = fade->inScene;
        if (out && out.get() != fade->inScene.get() && out->isRunning()) {
            out->onExit();
            out->cleanup();
        } else if (out.get() == fade->inScene.get() && out->isRunning()) {
            // A scene replacing itself leaves and enters again.
            out->onExit();
        }
        // out still holds the old scene until this block ends, which is after the incoming scene's
        // onEnter.
        fade->outScene.reset();
        Texture2D::startNewUse();
        if (!fade->inScene->isRunning())
            fade->inScene->onEnter();
    }
    if (fade->midpointPassed && progress + FADE_TOLERANCE >= 1.0) {
        RefPtr<Scene> in = fade->inScene;
        // The fade is closed and input is back on before the callbacks below, so they may treat
        // the transition as over; in keeps the scene alive for them.
        fade.reset();
        eventDispatcher->setTouchEnabled(true);
        if (in->isRunning() && !in->isTransitionFinished())
            in->onEnterTransitionDidFinish();
        // Checked again, since onEnterTransitionDidFinish may have taken the scene off.
        if (sceneShown && in->isRunning())
            sceneShown(in.get());
    }
}

void Director::Impl::processSceneChanges(float dt) {
    if (fade)
        advanceFade(dt);
    // A change waits for the fade before it; the new fade starts counting next frame.
    if (!fade && !pendingChanges.empty()) {
        // Taken off the queue before it starts, so a replaceScene called from its callbacks lines
        // up behind it. One change at most starts per frame.
        SceneChange change = std::move(pendingChanges.front());
        pendingChanges.pop_front();
        startChange(std::move(change));
    }
}

void Director::Impl::endAllScenes() {
    pendingChanges.clear();
    if (fade) {
        RefPtr<Scene> out = fade->outScene;
        RefPtr<Scene> in = fade->inScene;
        fade.reset();
        exitScene(out.get());
        exitScene(in.get());
    }
    // In a fade this is one of the two scenes handled above, and exitScene passes over it if it no
    // longer runs.
    RefPtr<Scene> shown = shownScene;
    shownScene.reset();
    exitScene(shown.get());
}

Director::Director() : _impl(new Impl()) {}

Director::~Director() = default;

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

// --- scenes -------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: the scene is null");
        return;
    }
    // A transition given here is not played: its incoming scene enters at once.
    if (auto* transition = dynamic_cast<TransitionFade*>(scene))
        scene = transition->getInScene();
    _impl->enterAtOnce(scene);
}

// Nothing switches during the call, so a scene may replace itself from its own callbacks. Several
// calls queue up and are carried out in order, each waiting for the fade before it.
void Director::replaceScene(Scene* sceneOrTransition) {
    if (!sceneOrTransition) {
        log("Director::replaceScene: the scene is null");
        return;
    }
    SceneChange change;
    // The transition object only supplies settings; the change holds the incoming scene, not the
    // transition.
    if (auto* transition = dynamic_cast<TransitionFade*>(sceneOrTransition)) {
        change.scene = transition->getInScene();
        change.fadeDuration = transition->getDuration();
        change.fadeColor = transition->getFadeColor();
    } else {
        change.scene = sceneOrTransition;
    }
    _impl->pendingChanges.push_back(std::move(change));
}

Scene* Director::getRunningScene() const {
    // Answers with the scene the director is heading for: the last one queued, else the incoming
    // one of a fade, else the one shown. getDisplayedScene gives what is on screen now.
    if (!_impl->pendingChanges.empty())
        return _impl->pendingChanges.back().scene.get();
    if (_impl->fade)
        return _impl->fade->inScene.get();
    return _impl->shownScene.get();
}

Scene* Director::getDisplayedScene() const {
    return _impl->shownScene.get();
}

bool Director::isInTransition() const {
    return _impl->fade != nullptr;
}

void Director::setSceneShownListener(std::function<void(Scene*)> listener) {
    _impl->sceneShown = std::move(listener);
}

// --- display ------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("Director::setDesignResolutionSize: invalid size %.1f x %.1f", width, height);
        return;
    }
    _impl->designSize = Size(width, height);
    _impl->policy = policy;
}

Size Director::getDesignResolutionSize() const {
    return _impl->designSize;
}

ResolutionPolicy Director::getResolutionPolicy() const {
    return _impl->policy;
}

void Director::setFrameSize(const Size& pixels) {
    // A size that is not positive withdraws the setting, and frame() falls back to the design
    // size.
    if (pixels.width <= 0 || pixels.height <= 0) {
        _impl->frameSizeSet = false;
        return;
    }
    _impl->frameSizeSet = true;
    _impl->frameSize = pixels;
}

Size Director::getFrameSize() const {
    return _impl->frame();
}

Size Director::getWinSize() const {
    return _impl->designSize;
}

float Director::getFrameScale() const {
    return policyScale(_impl->frame(), _impl->designSize, _impl->policy);
}

Size Director::getVisibleSize() const {
    if (_impl->policy == ResolutionPolicy::SHOW_ALL)
        return _impl->designSize;
    // The frame divided by the scale is the visible part in design units. For a 640 x 1136 design
    // in a 1280 x 1136 frame, NO_BORDER scales by 2 and shows 640 x 568; getVisibleOrigin then
    // gives (0, 284).
    float scale = getFrameScale();
    Size frame = _impl->frame();
    Size design = _impl->designSize;
    return Size(std::min(design.width, frame.width / scale),
                std::min(design.height, frame.height / scale));
}

Vec2 Director::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    Size design = _impl->designSize;
    return Vec2((design.width - visible.width) / 2, (design.height - visible.height) / 2);
}

Rect Director::getViewportInFrame() const {
    float scale = getFrameScale();
    Size frame = _impl->frame();
    Size shown = _impl->designSize * scale;
    // Centred in the frame. Under NO_BORDER the origin can be negative: a scaled height of 2272 in
    // a frame of 1136 starts at -568.
    return Rect((frame.width - shown.width) / 2, (frame.height - shown.height) / 2, shown.width,
                shown.height);
}

Vec2 Director::convertFrameToDesign(const Vec2& framePixel) const {
    float scale = getFrameScale();
    Rect viewport = getViewportInFrame();
    Size frame = _impl->frame();
    // Frame pixels count y from the top, the design from the bottom. With a 1280 x 1136 frame, a
    // 640 x 1136 design and SHOW_ALL, the viewport starts at x = 320, so pixel (320, 1136) becomes
    // (0, 0).
    float fromBottom = frame.height - framePixel.y;
    return Vec2((framePixel.x - viewport.getMinX()) / scale,
                (fromBottom - viewport.getMinY()) / scale);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0)
        _impl->animationInterval = seconds;
}

double Director::getAnimationInterval() const {
    return _impl->animationInterval;
}

void Director::setDisplayStats(bool show) {
    _impl->displayStats = show;
}

bool Director::isDisplayStats() const {
    return _impl->displayStats;
}

// --- the frame loop -------------------------------------------------------------

void Director::stopAnimation() {
    _impl->animating = false;
}

void Director::startAnimation() {
    // Already running: returning here keeps a needless call from swallowing the time of the next
    // frame.
    if (_impl->animating)
        return;
    _impl->animating = true;
    // Time away is not a frame: the screens that care catch up from the clock.
    _impl->nextFrameDtZero = true;
}

bool Director::isAnimating() const {
    return _impl->animating;
}

void Director::mainLoop(float dt) {
    // The virtual device clock follows the time the front end reports, loop running or not.
    Clock& clock = Clock::getInstance();
    // The clock gets the whole dt, before the cap below: a step of 10 s moves it by 10 s while the
    // scheduler sees 0.25.
    if (clock.getMode() == Clock::Mode::VIRTUAL && dt > 0)
        clock.advance(dt);
    if (!_impl->animating)
        return;

    // Written as a negation so that NaN ends up as zero too, like a negative dt.
    if (_impl->nextFrameDtZero || !(dt > 0))
        dt = 0;
    _impl->nextFrameDtZero = false;
    dt = std::min(dt, MAX_FRAME_DT);
    _impl->deltaTime = dt;
    ++_impl->totalFrames;

    // Tasks come before scene changes, so a replaceScene called by a task can start in the same
    // frame.
    _impl->scheduler->runPendingTasks();
    _impl->processSceneChanges(dt);
    _impl->scheduler->update(dt);
    _impl->actionManager->update(dt);
    if (_impl->shownScene) {
        // Keeps the scene alive if something during the physics step replaces it.
        RefPtr<Scene> scene = _impl->shownScene;
        scene->stepPhysics(dt);
    }
    if (_impl->renderer)
        drawScene(*_impl->renderer);
    // Last, so objects autoreleased during the frame into this pool survive until it is drawn.
    AutoreleasePool::current().drain();
}

float Director::getDeltaTime() const {
    return _impl->deltaTime;
}

unsigned long long Director::getTotalFrames() const {
    return _impl->totalFrames;
}

void Director::drawScene(Renderer& renderer) {
    // The renderer's surface plays the framebuffer: the policy fits the design into it.
    Size surface(static_cast<float>(renderer.pixelsWide()),
                 static_cast<float>(renderer.pixelsHigh()));
    float scale = policyScale(surface, _impl->designSize, _impl->policy);
    float offsetX = (surface.width - _impl->designSize.width * scale) / 2;
    float offsetY = (surface.height - _impl->designSize.height * scale) / 2;
    // The negative y scale turns the design's upward axis into the surface's downward one; the
    // design origin lands at the lower left corner of the centred area.
    AffineTransform view{scale, 0, 0, -scale, offsetX, surface.height - offsetY};
    renderer.setViewTransform(view);
    renderer.clear(Color4B::BLACK);

    if (_impl->shownScene)
        _impl->shownScene->visit(renderer, AffineTransform::IDENTITY);

    if (_impl->fade) {
        // The overlay is opaque at the midpoint, where the scenes swap. Progress 0.25 gives alpha
        // 0.5, stored as 128; 0.75 gives the same on the way back.
        double progress = std::min(1.0, _impl->fade->elapsed / _impl->fade->duration);
        double alpha = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
        auto overlayAlpha = static_cast<uint8_t>(std::lround(std::max(0.0, alpha) * 255));
        // The whole surface in design units, borders included: with an offset of 320 and a scale
        // of 1 it starts at x = -320.
        Rect cover(-offsetX / scale, -offsetY / scale, surface.width / scale,
                   surface.height / scale);
        renderer.fillRect(cover, AffineTransform::IDENTITY,
                          Color4B(_impl->fade->color, overlayAlpha));
    }
    renderer.flush();
}

void Director::setRenderer(Renderer* renderer) {
    // A plain pointer, not owned: the renderer must outlive its use here or be replaced with null,
    // in which case mainLoop skips drawing.
    _impl->renderer = renderer;
}

Renderer* Director::getRenderer() const {
    return _impl->renderer;
}

Scheduler* Director::getScheduler() const {
    return _impl->scheduler.get();
}

ActionManager* Director::getActionManager() const {
    return _impl->actionManager.get();
}

EventDispatcher* Director::getEventDispatcher() const {
    return _impl->eventDispatcher.get();
}

void Director::reset() {
    // Scenes end first, while the scheduler, action manager and listeners that their exit
    // callbacks may use are still in place.
    _impl->endAllScenes();
    _impl->scheduler->unscheduleAll();
    _impl->scheduler->discardPendingTasks();
    _impl->actionManager->removeAllActions();
    _impl->eventDispatcher->removeAllEventListeners();
    _impl->eventDispatcher->setTouchEnabled(true);
    AutoreleasePool::current().drain();
    // Objects released by the drain may have scheduled or listened on their way out.
    _impl->scheduler->unscheduleAll();
    _impl->actionManager->removeAllActions();

    _impl->designSize = DEFAULT_DESIGN_SIZE;
    _impl->policy = ResolutionPolicy::SHOW_ALL;
    _impl->frameSizeSet = false;
    _impl->frameSize = Size::ZERO;
    _impl->animationInterval = 1.0 / 60;
    _impl->displayStats = false;
    _impl->animating = true;
    _impl->nextFrameDtZero = false;
    _impl->deltaTime = 0;
    _impl->totalFrames = 0;
    _impl->renderer = nullptr;
    _impl->sceneShown = nullptr;
}

}  // namespace engine
