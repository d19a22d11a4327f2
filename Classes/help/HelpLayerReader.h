/*
 * Binds HelpLayer to the shared LayerReader template, a friend for the private constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "help/HelpLayer.h"

class HelpLayerReader : public LayerReader<HelpLayer, HelpLayerReader> {
public:
    static constexpr const char* NAME = "HelpLayerReader";

private:
    friend LayerReader;
    HelpLayerReader() = default;
};
