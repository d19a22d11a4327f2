/*
 * Declares the reader type for DataTransferLockLayer, with its constructor private except to the
 * LayerReader base.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferLockLayer.h"

class DataTransferLockLayerReader
    : public LayerReader<DataTransferLockLayer, DataTransferLockLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferLockLayerReader";

private:
    friend LayerReader;
    DataTransferLockLayerReader() = default;
};
