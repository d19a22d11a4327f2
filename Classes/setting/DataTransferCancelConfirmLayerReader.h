/*
 * Declares the reader type for DataTransferCancelConfirmLayer, so that load() builds this class
 * and not its base; the constructor is private except to the LayerReader base.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferCancelConfirmLayer.h"

class DataTransferCancelConfirmLayerReader
    : public LayerReader<DataTransferCancelConfirmLayer, DataTransferCancelConfirmLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferCancelConfirmLayerReader";

private:
    friend LayerReader;
    DataTransferCancelConfirmLayerReader() = default;
};
