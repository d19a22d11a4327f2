/*
 * Ties the restore form to the shared LayerReader template, which needs friendship because the
 * constructor is private.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/DataTransferRestoreFormLayer.h"

class DataTransferRestoreFormLayerReader
    : public LayerReader<DataTransferRestoreFormLayer, DataTransferRestoreFormLayerReader> {
public:
    static constexpr const char* NAME = "DataTransferRestoreFormLayerReader";

private:
    friend LayerReader;
    DataTransferRestoreFormLayerReader() = default;
};
