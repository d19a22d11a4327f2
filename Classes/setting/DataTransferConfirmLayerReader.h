/*
 * Declares the reader type for DataTransferConfirmLayer, with its constructor private except to
 * the LayerReader base.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferConfirmLayer.h"

class DataTransferConfirmLayerReader
    : public LayerReader<DataTransferConfirmLayer, DataTransferConfirmLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferConfirmLayerReader";

private:
    friend LayerReader;
    DataTransferConfirmLayerReader() = default;
};
