/*
 * Supplies the document reader for AlertLayer, with construction left to the befriended
 * LayerReader base.
 */
#pragma once

#include "common/AlertLayer.h"
#include "common/LayerReader.h"

class AlertLayerReader : public LayerReader<AlertLayer, AlertLayerReader> {
public:
    static constexpr const char* NAME = "AlertLayerReader";

private:
    friend LayerReader;
    AlertLayerReader() = default;
};
