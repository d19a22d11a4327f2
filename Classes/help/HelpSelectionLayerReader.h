/*
 * Binds HelpSelectionLayer to the shared LayerReader template, which is a friend for the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "help/HelpSelectionLayer.h"

class HelpSelectionLayerReader : public LayerReader<HelpSelectionLayer, HelpSelectionLayerReader> {
public:
    static constexpr const char* NAME = "HelpSelectionLayerReader";

private:
    friend LayerReader;
    HelpSelectionLayerReader() = default;
};
