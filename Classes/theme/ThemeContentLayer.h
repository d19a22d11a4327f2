#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Layer.h"
#include "engine/documents/DocumentLoader.h"

class ThemeCell;

// One page of the theme screens ("theme/ThemeContentLayer.csb"): the banners "Cell1" to
// "Cell4", each a ThemeCell whose custom data is its slot number. A banner tap reports its
// slot, 0 to 3.
class ThemeContentLayer : public engine::Layer, public engine::WidgetCallbackHandler {
public:
    using Callback = std::function<void(int slot)>;

    static constexpr const char* DOCUMENT = "theme/ThemeContentLayer.csb";
    static constexpr int CELL_COUNT = 4;

    ENGINE_CREATE_FUNC(ThemeContentLayer)
    // Registers the reader, loads the document and localises it; null on failure.
    static ThemeContentLayer* load();

    bool init() override;
    void onEnter() override;

    // Shows the record (or, for the empty map, nothing) in cell index + 1.
    void showFrame(const engine::ValueMap& record, int index);
    void onCellClick(engine::Node* sender);

    void setCallback(const Callback& callback) { _callback = callback; }
    const Callback& getCallback() const { return _callback; }

    // Cell index + 1, or null.
    ThemeCell* getCell(int index) const;

protected:
    ThemeContentLayer() = default;

private:
    Callback _callback;
};
