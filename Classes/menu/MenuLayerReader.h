/*
 * Declares the reader type for MenuLayer, with its constructor private except to the LayerReader
 * base.
 */
#pragma once

#include "common/LayerReader.h"
#include "menu/MenuLayer.h"

class MenuLayerReader : public LayerReader<MenuLayer, MenuLayerReader> {
public:
    static constexpr const char* NAME = "MenuLayerReader";

private:
    friend LayerReader;
    MenuLayerReader() = default;
};
