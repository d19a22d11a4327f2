/*
 * Declares the reader type for CodeLayer, with its constructor private except to the LayerReader
 * base.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/CodeLayer.h"

class CodeLayerReader : public LayerReader<CodeLayer, CodeLayerReader> {
public:
    static constexpr const char* NAME = "CodeLayerReader";

private:
    friend LayerReader;
    CodeLayerReader() = default;
};
