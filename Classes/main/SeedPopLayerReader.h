/*
 * Binds LayerReader to SeedPopLayer; the private constructor leaves construction to the class and
 * its base.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/SeedPopLayer.h"

class SeedPopLayerReader : public LayerReader<SeedPopLayer, SeedPopLayerReader> {
public:
    static constexpr const char* NAME = "SeedPopLayerReader";

private:
    friend LayerReader;
    SeedPopLayerReader() = default;
};
