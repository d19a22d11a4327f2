/*
 * Ties CatsLayer to the LayerReader template, which constructs the reader through its friend
 * access.
 */
#pragma once

#include "common/LayerReader.h"
#include "ecology/CatsLayer.h"

class CatsLayerReader : public LayerReader<CatsLayer, CatsLayerReader> {
public:
    static constexpr const char* NAME = "CatsLayerReader";

private:
    friend LayerReader;
    CatsLayerReader() = default;
};
