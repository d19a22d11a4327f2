#pragma once

#include <string>
#include <vector>

#include "Description.h"

typedef struct _cairo cairo_t;

namespace artgen {

// Draws the picture's figure (its "draw=" value) into (x, y, width, height). Throws
// std::invalid_argument for an unknown figure or arguments it cannot read.
void paintFigure(cairo_t* cr, const Picture& picture, double x, double y);

// The figure kinds paintFigure knows.
const std::vector<std::string>& figureKinds();

}  // namespace artgen
