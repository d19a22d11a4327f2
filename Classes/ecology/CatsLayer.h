/*
 * Declares a layer that shows a long list through a fixed set of slot nodes. showPage sets the
 * page and has showFrame fill each slot, while the button handlers are looked up by callback name.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

#include "common/Pager.h"

// The encyclopedia's list ("ecology/CatsScene.csb"): every cat of the cats table, four to a
// page; a cat never harvested is a silhouette with "?????", a harvested one opens its detail.
class CatsLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    static constexpr const char* DOCUMENT = "ecology/CatsScene.csb";
    static constexpr int CATS_PER_PAGE = 4;
    static constexpr Pager PAGER{CATS_PER_PAGE};
    // Name given to the black overlay, by which showFrame finds and removes the old one.
    static constexpr const char* SILHOUETTE_NAME = "black";
    static constexpr float CAT_SCALE = 1.2f;
    static constexpr uint8_t SILHOUETTE_OPACITY = 200;

    ENGINE_CREATE_FUNC(CatsLayer)

    bool init() override;
    void onEnter() override;

    std::function<void(engine::Ref*)> onLocateClickCallback(
        const std::string& callbackName) override;
    std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& callbackName) override;

    void showPage(int page);
    // The slot counts from 0 here, while node names and button numbers start at 1.
    void showFrame(int slot);
    void previous(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void next(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showDetail(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getPage() const { return _page; }
    int getPageCount() const;
    // "Node1" to "Node4".
    engine::Node* getSlotNode(int slot) const;

protected:
    CatsLayer() = default;

private:
    void addGestureLayer();
    void turnPage(int step);

    // Cat records, loaded once in init; page and slot together give an index into them.
    engine::ValueVector _items;
    // Changed only by showPage; showFrame and showDetail both rely on it to turn a slot into a
    // cat.
    int _page = 0;
};
