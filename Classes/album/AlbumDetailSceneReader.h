/*
 * Binds AlbumDetailScene to the shared LayerReader template and names the reader; the private
 * constructor leaves creation to that base.
 */
#pragma once

#include "album/AlbumDetailScene.h"
#include "common/LayerReader.h"

class AlbumDetailSceneReader : public LayerReader<AlbumDetailScene, AlbumDetailSceneReader> {
public:
    static constexpr const char* NAME = "AlbumDetailSceneReader";

private:
    friend LayerReader;
    AlbumDetailSceneReader() = default;
};
