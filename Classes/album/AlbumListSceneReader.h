/*
 * Supplies the document reader for AlbumListScene, leaving instance creation to the befriended
 * LayerReader base.
 */
#pragma once

#include "album/AlbumListScene.h"
#include "common/LayerReader.h"

class AlbumListSceneReader : public LayerReader<AlbumListScene, AlbumListSceneReader> {
public:
    static constexpr const char* NAME = "AlbumListSceneReader";

private:
    friend LayerReader;
    AlbumListSceneReader() = default;
};
