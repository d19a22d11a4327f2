/*
 * Declares the named reader for SettingLayer on the LayerReader template, with a private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "setting/SettingLayer.h"

class SettingLayerReader : public LayerReader<SettingLayer, SettingLayerReader> {
public:
    static constexpr const char* NAME = "SettingLayerReader";

private:
    friend LayerReader;
    SettingLayerReader() = default;
};
