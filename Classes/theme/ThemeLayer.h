#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

#include "common/Pager.h"

class ThemeContentLayer;

// The field theme screen's content ("theme/ThemeScene.csb"): the field themes as banners,
// four to a page (three on the short screens), paged by the arrows or a swipe. A tap on an
// owned theme not in use asks to change to it; a yes stores the choice and goes to the
// garden.
class ThemeLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "theme/ThemeScene.csb";
    static constexpr const char* SCREEN_NAME = "THEME";
    static constexpr const char* CURRENT_NAME = "current";
    static constexpr const char* BANNER_SHEET = "theme/banners.plist";
    static constexpr const char* BANNER_SHEET_TEXTURE = "theme/banners.pvr.ccz";
    static constexpr int PER_PAGE = 4;
    static constexpr int PER_PAGE_SHORT = 3;
    static constexpr int TOP_Z_ORDER = 1;
    static constexpr int CONFIRM_Z_ORDER = 2;
    static constexpr int GESTURE_Z_ORDER = 3;
    static constexpr float CONTENT_ADJUSTMENT = 120;
    static constexpr float SLIDING_CONTENT_ADJUSTMENT = 210;
    static constexpr float PAGE_SLIDE_SPEED = 2000;
    static constexpr float CHANGE_DELAY_SECONDS = 0.3f;

    ENGINE_CREATE_FUNC(ThemeLayer)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    virtual void initPage();
    virtual void onBannerClick(int slot);
    virtual void onThemeChanged(int themeId);
    virtual void changeTheme(int themeId);
    virtual void changeScene();

    void showPage(int page);
    void previous(engine::Ref* sender);
    void next(engine::Ref* sender);
    void close(engine::Ref* sender);
    void updatePageNumber();
    void updateArrowButtons();

    int getPage() const { return _page; }
    int getPerPage() const { return _pager.perPage(); }
    int getLastPage() const;
    bool isPageAnimating() const { return _pageAnimating; }
    bool isLeaving() const { return _leaving; }
    const engine::ValueVector& getItems() const { return _items; }
    // The page on show, or null.
    ThemeContentLayer* getCurrentContent() const;

    // Puts the banner frames in the sprite-frame cache unless they are there.
    static void loadBannerSheet();

protected:
    ThemeLayer() = default;

    // The id of the theme in use, and whether a record may be chosen (owned).
    virtual int themeIdInUse() const;
    virtual bool canChoose(const engine::ValueMap& record) const;
    // The screen a change goes to.
    virtual void openChangedScene();
    virtual const char* screenName() const { return SCREEN_NAME; }

    void fillPage(ThemeContentLayer* content, int page) const;
    ThemeContentLayer* loadContent();
    void turnPage(int step);

    engine::ValueVector _items;
    int _page = 0;
    bool _pageAnimating = false;
    Pager _pager{PER_PAGE};
    bool _leaving = false;
};
