#pragma once

#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// Asks whether the player wants to watch a video for an offer; within the offer's cool-down
// it shows how long to wait instead.
class ZebLayer : public engine::Layer {
public:
    static constexpr float NOTE_SIZE = 22;
    static constexpr float WAIT_TEXT_SIZE = 34;
    static constexpr int WAIT_Z_ORDER = 999;
    static constexpr const char* YES_BUTTON = "ZebYesButton";
    static constexpr const char* NO_BUTTON = "ZebNoButton";
    static constexpr const char* TITLE_LABEL = "TitleLabel";

    ENGINE_CREATE_FUNC(ZebLayer)
    bool init() override;

    // The title and the offer key whose video "yes" asks for.
    void inittxt(const char* text, const char* key, int size);

    // "稍等片刻\n%d分%d秒后可以观看视频" for the seconds left.
    static std::string waitText(int remainingSeconds);

    const std::string& getKey() const { return _key; }

protected:
    ZebLayer() = default;
    void onYes(engine::Ref* sender);
    void onNo(engine::Ref* sender);

    engine::Label* _title = nullptr;
    std::string _key;
};
