#pragma once

#include "engine/base/Geometry.h"
#include "engine/draw/Label.h"

namespace engine {
namespace ui {

// A text widget's label wraps inside the widget's custom size, or sizes itself to its text
// while the widget adapts to its content.
inline void syncLabelDimensions(Label* label, bool adaptToContent, const Size& custom) {
    if (adaptToContent) {
        label->setDimensions(0, 0);
    } else {
        label->setDimensions(custom.width, custom.height);
    }
}

}  // namespace ui
}  // namespace engine
