#pragma once

#include "theme/ThemeLayer.h"

// The house theme screen's content ("theme/HouseThemeScene.csb"): the house themes, owned
// with their room item or when they need none; a yes stores the choice and goes to the
// house. Its arrows show only where a page lies beyond.
class HouseThemeLayer : public ThemeLayer {
public:
    static constexpr const char* DOCUMENT = "theme/HouseThemeScene.csb";
    static constexpr const char* SCREEN_NAME = "HOUSE_THEME";

    ENGINE_CREATE_FUNC(HouseThemeLayer)

    bool init() override;
    void onEnter() override;

    void initPage() override;
    void changeTheme(int themeId) override;

protected:
    HouseThemeLayer() = default;

    int themeIdInUse() const override;
    bool canChoose(const engine::ValueMap& record) const override;
    void openChangedScene() override;
    const char* screenName() const override { return SCREEN_NAME; }
};
