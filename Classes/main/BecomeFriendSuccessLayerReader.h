/*
 * Ties the success pop-up to the LayerReader template, befriended so that it can reach the private
 * constructor.
 */
#pragma once

#include "common/LayerReader.h"
#include "main/BecomeFriendSuccessLayer.h"

class BecomeFriendSuccessLayerReader
    : public LayerReader<BecomeFriendSuccessLayer, BecomeFriendSuccessLayerReader> {
public:
    static constexpr const char* NAME = "BecomeFriendSuccessLayerReader";

private:
    friend LayerReader;
    BecomeFriendSuccessLayerReader() = default;
};
