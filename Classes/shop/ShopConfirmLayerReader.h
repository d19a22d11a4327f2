/*
 * Declares the named reader for ShopConfirmLayer on the LayerReader template, with a private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "shop/ShopConfirmLayer.h"

class ShopConfirmLayerReader : public LayerReader<ShopConfirmLayer, ShopConfirmLayerReader> {
public:
    static constexpr const char* NAME = "ShopConfirmLayerReader";

private:
    friend LayerReader;
    ShopConfirmLayerReader() = default;
};
