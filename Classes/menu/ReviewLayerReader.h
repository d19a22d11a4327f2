/*
 * Declares the reader type for ReviewLayer, with its constructor private except to the LayerReader
 * base.
 */
#pragma once

#include "common/LayerReader.h"
#include "menu/ReviewLayer.h"

class ReviewLayerReader : public LayerReader<ReviewLayer, ReviewLayerReader> {
public:
    static constexpr const char* NAME = "ReviewLayerReader";

private:
    friend LayerReader;
    ReviewLayerReader() = default;
};
