#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/documents/DocumentLoader.h"

#include "kz/DateLayer.h"

namespace engine {
class Scene;
}

// One befriended friend ("friend/FriendDetailScene.csb"): its name, the stars of the cat that
// draws it, its personality and its friendship count.
class FriendDetailScene : public kz::DateLayer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "friend/FriendDetailScene.csb";
    static constexpr int MAX_RARE = 5;
    static constexpr size_t ENGLISH_TITLE_UNITS = 22;
    static constexpr size_t TITLE_UNITS = 13;
    static constexpr float LINE_HEIGHT = 40;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(FriendDetailScene)

    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    virtual void showDetail();
    virtual void showName(const engine::ValueMap& record);

    void onCloseClick(engine::Ref* sender);

protected:
    FriendDetailScene() = default;
};
