#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// A scroll view whose items (widgets) stand in one column (VERTICAL, from the top) or one
// row (HORIZONTAL, from the left), with the items margin between neighbours and the
// gravity across (LEFT / RIGHT / CENTER_HORIZONTAL for a column, BOTTOM / TOP /
// CENTER_VERTICAL for a row; the other axis's values act as their counterparts). The inner
// container is sized to hold them all. Items are laid out again whenever the list changes and on
// doLayout / refreshView (needed after an item's own size changed). Widgets added with addChild
// become items.
//
// Its widget-event listener gets ON_SELECTED_ITEM_START when a touch begins on a
// touch-enabled widget inside an item and ON_SELECTED_ITEM_END when that touch ends without
// the list taking it over for a drag; getCurSelectedIndex names the item. Scroll events go
// to the scroll-view listener.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START = 0, ON_SELECTED_ITEM_END = 1 };

    ENGINE_CREATE_FUNC(ListView)
    bool init() override;

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void pushBackCustomItem(Widget* item);
    // An index past the end appends.
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    // Null outside 0..count-1.
    Widget* getItem(int index) const;
    std::vector<Widget*> getItems() const;
    size_t getItemCount() const { return _items.size(); }
    // -1 when it is not an item of this list.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    // VERTICAL or HORIZONTAL; NONE and BOTH are taken as VERTICAL.
    void setDirection(Direction direction) override;

    void doLayout();
    void refreshView() { doLayout(); }
    void forceDoLayout() { doLayout(); }

    int getCurSelectedIndex() const { return _selectedIndex; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ListView();
    void onSizeChanged() override;
    bool sendsScrollEventsToWidgetListener() const override { return false; }
    // The item that holds the node (the node itself or an ancestor), or -1.
    int itemIndexHolding(const Node* node) const;
    void forgetItem(const Node* child);
    void insertItem(Widget* item, int index, int localZOrder);
    // The item's size in the list, its scale included.
    static Size extentOf(const Widget* item);
    // Where an item's anchor goes across the list for the gravity.
    float across(float area, float extent, float anchor) const;

    std::vector<RefPtr<Widget>> _items;
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    int _selectedIndex = -1;
    bool _layingOut = false;
};

}  // namespace ui
}  // namespace engine
