/*
 * Declares the reader for DataTransferWebViewLayer on the shared LayerReader template, which may
 * use its private constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferWebViewLayer.h"

class DataTransferWebViewLayerReader
    : public LayerReader<DataTransferWebViewLayer, DataTransferWebViewLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferWebViewLayerReader";

private:
    friend LayerReader;
    DataTransferWebViewLayerReader() = default;
};
