/*
 * Stacks widgets in a row or column inside a scrolling container and tracks which one a touch
 * selected. _items holds the order and a reference to each item, while the inner container holds
 * them as children, so adding and removing must update both. Changes to the items, margin,
 * gravity, direction or size end in doLayout, which sizes the container and then positions the
 * items. _selectedIndex is shifted on insertion and removal so that it stays with the same item.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

ListView::ListView() {
    _direction = Direction::VERTICAL;
}

bool ListView::init() {
    return ScrollView::init();
}

void ListView::addChild(Node* child, int localZOrder) {
    auto* item = dynamic_cast<Widget*>(child);
    if (item) {
        insertItem(item, int(_items.size()), localZOrder);
    } else {
        // Nodes that are not widgets scroll along with the content but are never placed by
        // doLayout.
        ScrollView::addChild(child, localZOrder);
    }
}

void ListView::removeChild(Node* child, bool cleanup) {
    // Both the list and the container may drop their references below, so this one keeps the child
    // alive until the end.
    RefPtr<Node> keep(child);
    forgetItem(child);
    ScrollView::removeChild(child, cleanup);
    doLayout();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup) {
    _items.clear();
    _selectedIndex = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, int(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    if (item)
        insertItem(item, index, item->getLocalZOrder());
}

void ListView::insertItem(Widget* item, int index, int localZOrder) {
    ScrollView::addChild(item, localZOrder);  // logs an item that has a parent already
    // An item that could not be added must not be listed, or the layout would reserve room for it.
    if (item->getParent() != _innerContainer)
        return;
    // Out of range indices go to the nearest end: with three items, 10 becomes 3 and -5 becomes 0.
    index = std::clamp(index, 0, int(_items.size()));
    _items.insert(_items.begin() + index, RefPtr<Widget>(item));
    // Inserting at or before the selected item moves it up by one. With no selection the index is
    // -1, which is below any clamped index and stays as it is.
    if (_selectedIndex >= index)
        ++_selectedIndex;
    doLayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (item)
        removeChild(item, true);
}

void ListView::removeLastItem() {
    // For an empty list this asks for index -1, which getItem answers with null, so nothing is
    // removed.
    removeItem(int(_items.size()) - 1);
}

void ListView::removeAllItems() {
    // The list is emptied first, and the items are removed straight from the container, so the
    // layout runs once at the end and not per item. Children that are not items stay.
    std::vector<RefPtr<Widget>> items = std::move(_items);
    _items.clear();
    for (const auto& item : items) {
        if (item->getParent() == _innerContainer)
            _innerContainer->removeChild(item.get(), true);
    }
    _selectedIndex = -1;
    doLayout();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= int(_items.size()))
        return nullptr;
    return _items[size_t(index)].get();
}

std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> items;
    items.reserve(_items.size());
    for (const auto& item : _items)
        items.push_back(item.get());
    return items;
}

int ListView::getIndex(const Widget* item) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].get() == item)
            return int(i);
    }
    return -1;
}

void ListView::forgetItem(const Node* child) {
    auto it = std::find_if(_items.begin(), _items.end(),
                           [child](const RefPtr<Widget>& item) { return item.get() == child; });
    if (it == _items.end())
        return;
    int index = int(it - _items.begin());
    _items.erase(it);
    // Removing item 1 while 3 is selected leaves 2 selected; removing the selected item itself
    // clears the selection.
    if (_selectedIndex == index)
        _selectedIndex = -1;
    else if (_selectedIndex > index)
        --_selectedIndex;
}

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    // A list runs along one axis, so any direction other than horizontal is taken as vertical.
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL
                                                                : Direction::VERTICAL);
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

void ListView::doLayout() {
    // Resizing the container or moving items may call back into this method; the flag stops such a
    // nested pass from working on a half finished one.
    if (!_innerContainer || _layingOut)
        return;
    _layingOut = true;
    // Items taken out of the container some other way are no longer items.
    _items.erase(std::remove_if(_items.begin(), _items.end(),
                                [this](const RefPtr<Widget>& item) {
                                    return item->getParent() != _innerContainer;
                                }),
                 _items.end());
    bool vertical = _direction != Direction::HORIZONTAL;
    float total = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Size size = extentOf(_items[i].get());
        total += (vertical ? size.height : size.width) + (i > 0 ? _itemsMargin : 0);
    }
    setInnerContainerSize(vertical ? Size(_contentSize.width, total)
                                   : Size(total, _contentSize.height));
    const Size& area = getInnerContainerSize();

    // Vertical lists fill from the top down, because y grows upwards. Three items 50 high with
    // margin 10 total 170; in a container of that height, middle anchors land at 145, 85 and 25.
    float cursor = vertical ? area.height : 0;  // the next item's top, or left end
    for (const auto& entry : _items) {
        Widget* item = entry.get();
        Size size = extentOf(item);
        Vec2 anchor = item->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : item->getAnchorPoint();
        if (vertical) {
            item->setPosition(across(area.width, size.width, anchor.x),
                              cursor - size.height * (1 - anchor.y));
            cursor -= size.height + _itemsMargin;
        } else {
            item->setPosition(cursor + size.width * anchor.x,
                              across(area.height, size.height, anchor.y));
            cursor += size.width + _itemsMargin;
        }
    }
    _layingOut = false;
}

Size ListView::extentOf(const Widget* item) {
    const Size& size = item->getContentSize();
    // Absolute scales make a mirrored item take up positive room.
    return Size(size.width * std::fabs(item->getScaleX()),
                size.height * std::fabs(item->getScaleY()));
}

// Places an item across the list's direction. Left and bottom both mean the low end, right and top
// the high end, whichever axis is in use. With area 200, extent 50 and anchor 0.5 the results are
// 25, 175 and, centred, 100.
float ListView::across(float area, float extent, float anchor) const {
    switch (_gravity) {
        case Gravity::LEFT:
        case Gravity::BOTTOM:
            return extent * anchor;
        case Gravity::RIGHT:
        case Gravity::TOP:
            return area - extent * (1 - anchor);
        case Gravity::CENTER_HORIZONTAL:
        case Gravity::CENTER_VERTICAL:
            break;
    }
    return (area - extent) / 2 + extent * anchor;
}

int ListView::itemIndexHolding(const Node* node) const {
    // The touched widget may sit deep inside an item, so this climbs to the direct child of the
    // inner container. A child that is not an item gives -1, as does a node outside the container.
    for (; node && node != this; node = node->getParent()) {
        if (node->getParent() == _innerContainer)
            return getIndex(dynamic_cast<const Widget*>(node));
    }
    return -1;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Event handlers may drop the last outside reference to the list, and members are still read
    // after the calls.
    RefPtr<ListView> keep(this);
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (type == TouchEventType::BEGAN) {
        _selectedIndex = itemIndexHolding(sender);
        if (_selectedIndex >= 0) {
            sendWidgetEvent(static_cast<int>(EventType::ON_SELECTED_ITEM_START));
        }
    } else if (type == TouchEventType::ENDED && !_touchTakenOver && _selectedIndex >= 0 &&
               itemIndexHolding(sender) == _selectedIndex) {
        // The end event needs a touch that scrolling has not taken over and that is released on
        // the item where it began.
        sendWidgetEvent(static_cast<int>(EventType::ON_SELECTED_ITEM_END));
    }
}

}  // namespace ui
}  // namespace engine
