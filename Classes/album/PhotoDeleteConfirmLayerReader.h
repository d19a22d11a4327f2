/*
 * Supplies the document reader for PhotoDeleteConfirmLayer; its constructor is private, so
 * instances come through the befriended LayerReader base.
 */
#pragma once

#include "album/PhotoDeleteConfirmLayer.h"
#include "common/LayerReader.h"

class PhotoDeleteConfirmLayerReader
    : public LayerReader<PhotoDeleteConfirmLayer, PhotoDeleteConfirmLayerReader> {
public:
    static constexpr const char* NAME = "PhotoDeleteConfirmLayerReader";

private:
    friend LayerReader;
    PhotoDeleteConfirmLayerReader() = default;
};
