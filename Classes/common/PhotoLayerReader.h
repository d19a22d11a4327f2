/*
 * Ties the name a document loader registers to the reader that makes PhotoLayer nodes.
 */
#pragma once

#include "common/LayerReader.h"
#include "common/PhotoLayer.h"

class PhotoLayerReader : public LayerReader<PhotoLayer, PhotoLayerReader> {
public:
    static constexpr const char* NAME = "PhotoLayerReader";

private:
    friend LayerReader;
    PhotoLayerReader() = default;
};
