/*
 * Declares the shared reader that builds a HeaderLayer when a document is loaded.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/HeaderLayer.h"

class HeaderLayerReader : public LayerReader<HeaderLayer, HeaderLayerReader> {
public:
    static constexpr const char* NAME = "HeaderLayerReader";

private:
    friend LayerReader;
    HeaderLayerReader() = default;
};
