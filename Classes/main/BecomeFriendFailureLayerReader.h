/*
 * Ties the pop-up's type to the LayerReader template, befriended so that it can reach the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/BecomeFriendFailureLayer.h"

class BecomeFriendFailureLayerReader
    : public LayerReader<BecomeFriendFailureLayer, BecomeFriendFailureLayerReader> {
public:
    static constexpr const char* NAME = "BecomeFriendFailureLayerReader";

private:
    friend LayerReader;
    BecomeFriendFailureLayerReader() = default;
};
