/*
 * Ties the transfer menu to the shared LayerReader template, whose friendship gives it access to
 * the private constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferSelectionLayer.h"

class DataTransferSelectionLayerReader
    : public LayerReader<DataTransferSelectionLayer, DataTransferSelectionLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferSelectionLayerReader";

private:
    friend LayerReader;
    DataTransferSelectionLayerReader() = default;
};
