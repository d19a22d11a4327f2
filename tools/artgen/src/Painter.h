#pragma once

#include "Description.h"

typedef struct _cairo cairo_t;

namespace artgen {

// Draws the picture into the rectangle (x, y, width, height) of the context, in pixels from
// the top-left: its shape in its colour with a soft outline and its label on top.
void paintPicture(cairo_t* cr, const Picture& picture, double x, double y);

}  // namespace artgen
