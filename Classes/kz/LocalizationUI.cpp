// Adapting loaded screen documents to the language's font.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/documents/NodeReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "kz/Localization.h"
#include "kz/UserData.h"

namespace {

constexpr const char* NO_SIZE_CHANGE = "no_size_change";
constexpr const char* SCALE_WORD = "scale";
constexpr float SMALLEST_FACTOR = 0.00001f;

std::vector<std::string> splitAtUnderscores(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The factor a text's custom property sets for itself and the siblings after it.
float factorAfterText(const std::string& custom, float factor) {
    if (custom == NO_SIZE_CHANGE)
        return 1.0f;
    std::vector<std::string> parts = splitAtUnderscores(custom);
    if (parts.size() == 2 && parts[0] == SCALE_WORD) {
        float value = std::strtof(parts[1].c_str(), nullptr);
        if (value > SMALLEST_FACTOR)
            return value;
    }
    return factor;
}

}  // namespace

void Localization::configureUI(engine::Node* root) {
    if (!root)
        return;
    switch (kz::UserData::getInstance()->getLanguageCode()) {
        case 1:
            return;
        case 2:
            configureUI(root, "fonts/DFPWaWa-B5.ttf", 1.2f);
            return;
        case 3:
            configureUI(root, "fonts/DFPWaWaW5-GB.TTF", 1.2f);
            return;
        default:
            configureUI(root, "fonts/GelPenUpright.ttf", 1.0f);
            return;
    }
}

void Localization::configureUI(engine::Node* node, const std::string& font, float scale) {
    if (!node)
        return;
    float factor = scale;
    // A copy: nothing here adds or removes children, but the walk must not depend on it.
    const std::vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        if (auto* text = dynamic_cast<engine::ui::Text*>(child)) {
            text->setFontName(font);
            factor = factorAfterText(engine::getCustomProperty(text), factor);
            text->setFontSize(text->getFontSize() * factor);
        } else if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
            button->setTitleFontName(font);
            if (engine::getCustomProperty(button) != NO_SIZE_CHANGE)
                button->setTitleFontSize(button->getTitleFontSize() * factor);
        }
        if (child->getChildrenCount() > 0)
            configureUI(child, font, factor);
    }
}
