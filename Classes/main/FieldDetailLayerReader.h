/*
 * Binds the detail layer to the shared reader template, which friendship lets reach the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/FieldDetailLayer.h"

class FieldDetailLayerReader : public LayerReader<FieldDetailLayer, FieldDetailLayerReader> {
public:
    static constexpr const char* NAME = "FieldDetailLayerReader";

private:
    friend LayerReader;
    FieldDetailLayerReader() = default;
};
