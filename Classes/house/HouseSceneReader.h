#pragma once

#include "common/LayerReader.h"
#include "house/HouseScene.h"

class HouseSceneReader : public LayerReader<HouseScene, HouseSceneReader> {
public:
    static constexpr const char* NAME = "HouseSceneReader";

private:
    friend LayerReader;
    HouseSceneReader() = default;
};
