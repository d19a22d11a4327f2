/*
 * Names the document reader for ThemeContentLayer; the private constructor leaves creating it to
 * the befriended LayerReader.
 */
#pragma once

#include "common/LayerReader.h"
#include "theme/ThemeContentLayer.h"

class ThemeContentLayerReader : public LayerReader<ThemeContentLayer, ThemeContentLayerReader> {
public:
    static constexpr const char* NAME = "ThemeContentLayerReader";

private:
    friend LayerReader;
    ThemeContentLayerReader() = default;
};
