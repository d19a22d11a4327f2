/*
 * Binds CatDetailLayer to the shared LayerReader template, whose friend access lets it construct
 * the reader.
 */
#pragma once

#include "common/LayerReader.h"
#include "ecology/CatDetailLayer.h"

class CatDetailLayerReader : public LayerReader<CatDetailLayer, CatDetailLayerReader> {
public:
    static constexpr const char* NAME = "CatDetailLayerReader";

private:
    friend LayerReader;
    CatDetailLayerReader() = default;
};
