/*
 * Binds HelpHouseLayer to the shared LayerReader template, which is a friend for the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "help/HelpHouseLayer.h"

class HelpHouseLayerReader : public LayerReader<HelpHouseLayer, HelpHouseLayerReader> {
public:
    static constexpr const char* NAME = "HelpHouseLayerReader";

private:
    friend LayerReader;
    HelpHouseLayerReader() = default;
};
