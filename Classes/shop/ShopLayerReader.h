/*
 * Binds ShopLayer to the LayerReader template, which is a friend so that it can reach the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "shop/ShopLayer.h"

class ShopLayerReader : public LayerReader<ShopLayer, ShopLayerReader> {
public:
    static constexpr const char* NAME = "ShopLayerReader";

private:
    friend LayerReader;
    ShopLayerReader() = default;
};
