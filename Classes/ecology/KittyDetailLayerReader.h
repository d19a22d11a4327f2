/*
 * Gives KittyDetailLayer its reader on the LayerReader template, which constructs it through the
 * friend declaration.
 */
#pragma once

#include "common/LayerReader.h"
#include "ecology/KittyDetailLayer.h"

class KittyDetailLayerReader : public LayerReader<KittyDetailLayer, KittyDetailLayerReader> {
public:
    static constexpr const char* NAME = "KittyDetailLayerReader";

private:
    friend LayerReader;
    KittyDetailLayerReader() = default;
};
