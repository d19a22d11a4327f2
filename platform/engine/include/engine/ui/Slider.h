#pragma once

#include <string>

#include "engine/draw/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A horizontal slider: a bar, the progress part of it up to the ball, and the ball, at a
// percent from 0 (left) to 100 (right). A touch on the bar or the ball, and every move of
// it, puts the ball under the finger; each change of the percent by a touch sends
// ON_PERCENTAGE_CHANGED through the widget-event listener. setPercent is silent.
// Touch-enabled by default; the content size follows the bar picture.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED = 0 };

    ENGINE_CREATE_FUNC(Slider)
    static Slider* create(const std::string& bar, const std::string& ball,
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name,
                                   TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name,
                                    TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name,
                                     TextureResType type = TextureResType::LOCAL);

    // Clamped to 0..100; no event.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // As a finger would: sets the percent and sends ON_PERCENTAGE_CHANGED.
    void setPercentAsMoved(int percent);

    bool hitTest(const Vec2& worldPoint) const override;

    Node* getVirtualRenderer() override;
    Sprite* getBarRenderer() const { return _barRenderer; }
    Sprite* getProgressBarRenderer() const { return _progressRenderer; }
    Node* getSlidBallRenderer() const { return _ball; }
    Sprite* getSlidBallNormalRenderer() const { return _ballNormal; }
    Sprite* getSlidBallPressedRenderer() const { return _ballPressed; }
    Sprite* getSlidBallDisabledRenderer() const { return _ballDisabled; }
    Size getVirtualRendererSize() const override;

protected:
    Slider();
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

    // The percent under a world point, from the bar's left end to its right end.
    int percentAt(const Vec2& worldPoint) const;
    void moveTo(int percent);
    void showBall(Sprite* shown);
    void layoutRenderers();

    Sprite* _barRenderer = nullptr;
    Sprite* _progressRenderer = nullptr;
    Rect _progressFullRect;
    Node* _ball = nullptr;
    Sprite* _ballNormal = nullptr;
    Sprite* _ballPressed = nullptr;
    Sprite* _ballDisabled = nullptr;
    int _percent = 0;
};

}  // namespace ui
}  // namespace engine
