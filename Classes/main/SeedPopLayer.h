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

// The seed list of the garden, four entries to a page ("main/top_menu/SeedPopLayer.csb").
// Choosing an entry with a positive count hands its item id to the garden.
class SeedPopLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    using SelectCallback = std::function<void(int)>;
    using CloseCallback = std::function<void()>;

    static constexpr const char* DOCUMENT = "main/top_menu/SeedPopLayer.csb";
    static constexpr int ITEMS_PER_PAGE = 4;
    static constexpr Pager PAGER{ITEMS_PER_PAGE};
    static constexpr float ENTRY_LINE_HEIGHT = 25;
    static constexpr float NO_ITEM_LINE_HEIGHT = 40;
    static constexpr float ITEM_PICTURE_SCALE = 0.5f;

    ENGINE_CREATE_FUNC(SeedPopLayer)

    bool init() override;
    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;

    virtual void updateItem(int itemId);
    virtual void initText();
    virtual void onGoShop(engine::Ref* sender);
    virtual void showPage(int page);
    virtual void showItem(engine::Node* node, const engine::ValueMap& entry, bool selected);
    virtual void next(engine::Ref* sender);
    virtual void previous(engine::Ref* sender);
    virtual void adjustLabel(const std::string& text, engine::Label* label);
    // Smaller type until the name no longer wraps in its box, so that a long name neither
    // slips under the picture nor pushes the count out.
    static void shrinkToBox(engine::Label* label);

    void onClick(engine::Ref* sender);
    void close(engine::Ref* sender);
    void updatePageNumber();

    int getPage() const { return _page; }
    int getPageCount() const;
    int getSelectedIndex() const { return _selectedIndex; }
    const engine::ValueVector& getItems() const { return _items; }

    void setSelectCallback(const SelectCallback& callback) { _selectCallback = callback; }
    const SelectCallback& getSelectCallback() const { return _selectCallback; }
    void setCloseCallback(const CloseCallback& callback) { _closeCallback = callback; }
    const CloseCallback& getCloseCallback() const { return _closeCallback; }

    // Loads a pop-up document with its reader registered and localises it; null on failure.
    static SeedPopLayer* load();

protected:
    SeedPopLayer() = default;

    // The entry nodes "Node1".."Node4", wherever the document puts them.
    engine::Node* entryNode(int slot) const;
    // A named node anywhere below the pop-up.
    void replaceLabels();
    void addGestureLayer();
    void turnPage(int step);

    int _page = 0;
    int _selectedIndex = -1;
    engine::ValueVector _items;
    SelectCallback _selectCallback;
    CloseCallback _closeCallback;
};
