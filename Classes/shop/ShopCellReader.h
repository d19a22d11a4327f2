/*
 * Declares the named reader for ShopCell on the LayerReader template, with a private constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "shop/ShopCell.h"

class ShopCellReader : public LayerReader<ShopCell, ShopCellReader> {
public:
    static constexpr const char* NAME = "ShopCellReader";

private:
    friend LayerReader;
    ShopCellReader() = default;
};
