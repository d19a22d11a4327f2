/*
 * Ties the generic layer reader to PhotoLargeLayer and gives it its name.
 */
#pragma once

#include "common/LayerReader.h"
#include "common/PhotoLargeLayer.h"

class PhotoLargeLayerReader : public LayerReader<PhotoLargeLayer, PhotoLargeLayerReader> {
public:
    static constexpr const char* NAME = "PhotoLargeLayerReader";

private:
    /* The base constructs the instance and so needs access to the private constructor. */
    friend LayerReader;
    PhotoLargeLayerReader() = default;
};
