/*
 * Finds and fills the widgets that the data-transfer screens keep in their shared panel. Every
 * access goes through find(), so a missing panel or widget leads to a null result or no change.
 */
#include "setting/DataTransferPopup.h"

#include "engine/core/Node.h"
#include "engine/draw/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "common/CSUtils.h"
#include "kz/Localization.h"

namespace DataTransferPopup {

// The panel must be a direct child of the screen, while the named node may sit at any depth inside
// the panel.
engine::Node* find(const engine::Node* screen, const std::string& name) {
    engine::Node* popup = screen ? screen->getChildByName(POPUP) : nullptr;
    return popup ? popup->findDescendantByName(name) : nullptr;
}

void setText(engine::Node* screen, const std::string& name, const std::string& text) {
    engine::Node* node = find(screen, name);
    // The node's real type picks the setter. The label case is needed once replaceWithLabel() has
    // swapped a text widget. A null node fails all three casts and nothing happens.
    if (auto* widget = dynamic_cast<engine::ui::Text*>(node))
        widget->setString(text);
    else if (auto* label = dynamic_cast<engine::Label*>(node))
        label->setString(text);
    else if (auto* button = dynamic_cast<engine::ui::Button*>(node))
        button->setTitleText(text);
}

void setTitle(engine::Node* screen) {
    setText(screen, TITLE, Localization::getText(TEXT_TITLE));
}

engine::Label* replaceWithLabel(engine::Node* screen, const std::string& name,
                                float extraLineHeight) {
    auto* text = dynamic_cast<engine::ui::Text*>(find(screen, name));
    if (!text)
        return nullptr;
    // Read before the swap, as `text` must not be used once it has been replaced. A font size of
    // 20 with 6 extra gives a line height of 26.
    const float fontSize = text->getFontSize();
    engine::Label* label =
        CSUtils::replaceLabel(text->getParent(), text, false, engine::Color4B::BLACK);
    if (label)
        label->setLineHeight(fontSize + extraLineHeight);
    return label;
}

}  // namespace DataTransferPopup
