#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

#include "common/Pager.h"

namespace engine {
class Label;
}

class HeaderLayer;
class ShopCell;

// The shop's content ("shop/ShopScene.csb"): every item of the item table, eight to a page
// in two cells, paged by buttons or swipes. A first tap selects an item and shows its
// details, a second tap opens the purchase dialog.
class ShopLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "shop/ShopScene.csb";
    static constexpr int ITEMS_PER_PAGE = 8;
    static constexpr Pager PAGER{ITEMS_PER_PAGE};
    static constexpr int ITEMS_PER_CELL = 4;
    // The foods begin on this page of the item table.
    static constexpr int FOOD_PAGE = 5;
    static constexpr float CELL_GAP = 20;
    static constexpr float CELL_TOP_MARGIN = 200;
    static constexpr float HEADER_DROP = 110;
    static constexpr int HEADER_Z_ORDER = 1;
    static constexpr int ALERT_Z_ORDER = 1;
    // Above the money header, which the dialog dims like every other pop-up.
    static constexpr int CONFIRM_Z_ORDER = HEADER_Z_ORDER + 1;
    static constexpr float PAGE_SLIDE_SPEED = 2000;
    static constexpr float BOUGHT_DELAY_SECONDS = 0.1f;
    static constexpr float DETAIL_LINE_HEIGHT = 40;
    static constexpr long VIDEO_AD_INTERVAL_SECONDS = 600;
    static constexpr int FREE_SEED_MAX_GOLD = 49;
    static constexpr int FREE_SEED_MAX_SILVER = 9;
    static constexpr const char* HEADER_NAME = "Header";
    static constexpr const char* CURRENT_NODE = "CurrentNode";

    ENGINE_CREATE_FUNC(ShopLayer)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    void showPage(int page, bool animate, bool fromRight);
    void previous(engine::Ref* sender);
    void next(engine::Ref* sender);
    void onItemSelected(int row, int index);
    void showItemDetail(const engine::ValueMap& item);
    // The hint in the detail box while no item is selected.
    void showHint(bool shown);
    void updateSelectedItem();
    void resetSelection();
    void onItemBought(int itemId);
    void adjustLabel(const std::string& text, engine::Label* label);
    void updatePageNumber();
    engine::Node* createCellNode();
    bool isVideoAdEnabled() const;
    void updateVideoAdButton();

    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onVideoAdClick(engine::Ref* sender);

    int getPage() const { return _page; }
    int getPageCount() const;
    int getSelectedRow() const { return _selectedRow; }
    int getSelectedIndex() const { return _selectedIndex; }
    bool isPageAnimating() const { return _pageAnimating; }
    const engine::ValueVector& getItems() const { return _items; }
    // The page on show ("ContentNode"/"CurrentNode") and its cells (row 0 or 1).
    engine::Node* getCurrentNode() const;
    ShopCell* getCell(int row) const;
    HeaderLayer* getHeader() const;

protected:
    ShopLayer() = default;

private:
    void replaceDetailLabel();
    void addHeader();
    void addGestureLayer();
    void turnPage(int step);
    void giveFreeSeedIfNeeded();
    void openConfirm(const engine::ValueMap& item);
    void refreshAfterPurchase(int itemId);
    ShopCell* createCell(int row);

    engine::ValueVector _items;
    int _page = 0;
    int _selectedRow = 0;
    int _selectedIndex = -1;
    bool _pageAnimating = false;
};
