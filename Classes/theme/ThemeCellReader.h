/*
 * Names the document reader for ThemeCell and leaves its creation to the befriended LayerReader
 * base.
 */
#pragma once

#include "common/LayerReader.h"
#include "theme/ThemeCell.h"

class ThemeCellReader : public LayerReader<ThemeCell, ThemeCellReader> {
public:
    static constexpr const char* NAME = "ThemeCellReader";

private:
    friend LayerReader;
    ThemeCellReader() = default;
};
