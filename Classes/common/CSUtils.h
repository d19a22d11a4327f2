#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// Helpers around screen documents.
class CSUtils {
public:
    static constexpr float REPLACED_LABEL_EXTRA_WIDTH = 20;
    static constexpr int REPLACED_LABEL_OUTLINE = 3;

    // The font file of the language in force.
    static std::string getDefaultFontName();
    // Puts a label in the language's font where the editor text was (same name, place,
    // alignment and box, 20 points wider), so the text wraps in that box; returns the label.
    static engine::Label* replaceLabel(engine::Node* parent, engine::ui::Text* text, bool outline,
                                       const engine::Color4B& outlineColour);
};
