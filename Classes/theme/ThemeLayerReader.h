/*
 * Names the document reader for ThemeLayer and leaves its creation to the befriended LayerReader
 * base.
 */
#pragma once

#include "common/LayerReader.h"
#include "theme/ThemeLayer.h"

class ThemeLayerReader : public LayerReader<ThemeLayer, ThemeLayerReader> {
public:
    static constexpr const char* NAME = "ThemeLayerReader";

private:
    friend LayerReader;
    ThemeLayerReader() = default;
};
