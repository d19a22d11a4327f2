#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// One row of four shop items ("shop/ShopCellLayer.csb", slots "Node1".."Node4"). A tap on
// an item reports its row and its index in the whole item table.
class ShopCell : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    using SelectionCallback = std::function<void(int row, int index)>;

    static constexpr const char* DOCUMENT = "shop/ShopCellLayer.csb";
    static constexpr int SLOT_COUNT = 4;
    static constexpr float ITEM_SCALE = 0.6f;
    static constexpr float NEW_MARK_RISE = 60;
    static constexpr float FRAME_SCALE_X = 1.25f;
    static constexpr float FRAME_SCALE_Y = 1.08f;
    static constexpr const char* NEW_MARK_NAME = "NewMark";

    ENGINE_CREATE_FUNC(ShopCell)
    // Registers the reader, loads the document and localises it; null on failure.
    static ShopCell* load();

    void onEnter() override;

    virtual int getPageIndex() const { return _pageIndex; }
    virtual void setPageIndex(int page) { _pageIndex = page; }
    virtual int getRowIndex() const { return _rowIndex; }
    virtual void setRowIndex(int row) { _rowIndex = row; }
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    // Up to four item records; missing slots are hidden.
    void showItems(const engine::ValueVector& items);
    // Slot 1 to 4; the empty record hides the slot.
    void showItem(int slot, const engine::ValueMap& item);
    // Shows the frame of slot k + 1 only; -1 hides every frame.
    void setItemsUnselected(int slotIndex);
    // The slot (1 to 4) whose frame shows, or 0.
    int getCurNodeId() const;
    void setPurchased(int slot);

    void onSeedSelected(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void setSelectionCallback(const SelectionCallback& callback) { _selectionCallback = callback; }
    const SelectionCallback& getSelectionCallback() const { return _selectionCallback; }

    // "Node1".."Node4", and a named node anywhere below one of them.
    engine::Node* slotNode(int slot) const;
    engine::Node* slotChild(int slot, const std::string& name) const;

protected:
    ShopCell() = default;

private:
    void showNewMark(engine::Node* node, engine::ui::Button* button);

    int _pageIndex = 0;
    int _rowIndex = 0;
    SelectionCallback _selectionCallback;
};
