/*
 * Names the document reader for ThemeConfirmLayer; the private constructor leaves creating it to
 * the befriended LayerReader.
 */
#pragma once

#include "common/LayerReader.h"
#include "theme/ThemeConfirmLayer.h"

class ThemeConfirmLayerReader : public LayerReader<ThemeConfirmLayer, ThemeConfirmLayerReader> {
public:
    static constexpr const char* NAME = "ThemeConfirmLayerReader";

private:
    friend LayerReader;
    ThemeConfirmLayerReader() = default;
};
