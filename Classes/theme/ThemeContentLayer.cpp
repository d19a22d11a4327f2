/*
 * Fills the four cells of a theme page and turns a cell tap into a slot number for the page's
 * owner. init() registers the cell reader, onEnter() hooks each cell it finds to onCellClick(),
 * and that passes the slot to the callback set from outside.
 */
#include "theme/ThemeContentLayer.h"

#include <cstdlib>

#include "common/ScreenFlow.h"
#include "theme/ThemeCell.h"
#include "theme/ThemeCellReader.h"
#include "theme/ThemeContentLayerReader.h"

ThemeContentLayer* ThemeContentLayer::load() {
    return ScreenFlow::load<ThemeContentLayer, ThemeContentLayerReader>(DOCUMENT);
}

bool ThemeContentLayer::init() {
    if (!engine::Layer::init())
        return false;
    // The cells of the document are built after this layer: their reader must be known.
    engine::DocumentLoader::getInstance()->registerReader(ThemeCellReader::NAME,
                                                          ThemeCellReader::getInstance);
    return true;
}

void ThemeContentLayer::onEnter() {
    engine::Layer::onEnter();
    for (int index = 0; index < CELL_COUNT; ++index) {
        if (ThemeCell* cell = getCell(index))
            cell->setCallback([this](engine::Node* sender) { onCellClick(sender); });
    }
}

ThemeCell* ThemeContentLayer::getCell(int index) const {
    // Indices count from 0 but node names from 1: index 0 finds "Cell1".
    return getChildByName<ThemeCell*>("Cell" + std::to_string(index + 1));
}

void ThemeContentLayer::showFrame(const engine::ValueMap& record, int index) {
    if (ThemeCell* cell = getCell(index))
        cell->showTheme(record);
}

void ThemeContentLayer::onCellClick(engine::Node* sender) {
    if (!_callback || !sender)
        return;
    // Custom data "3" gives slot 2. Text that is no number makes atoi return 0, so the slot is -1,
    // which ThemeLayer ignores.
    _callback(std::atoi(engine::getCustomProperty(sender).c_str()) - 1);
}
