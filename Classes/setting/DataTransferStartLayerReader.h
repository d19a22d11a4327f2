/*
 * Ties the upload screen to the shared LayerReader template, the friend that can reach its private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferStartLayer.h"

class DataTransferStartLayerReader
    : public LayerReader<DataTransferStartLayer, DataTransferStartLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferStartLayerReader";

private:
    friend LayerReader;
    DataTransferStartLayerReader() = default;
};
