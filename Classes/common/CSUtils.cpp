/*
 * Chooses a font by language code and swaps editor texts for labels in that font. Codes without a
 * case of their own get the default font.
 */
#include "common/CSUtils.h"

#include "engine/draw/Label.h"
#include "engine/ui/Text.h"

#include "kz/UserData.h"

std::string CSUtils::getDefaultFontName() {
    switch (kz::UserData::getInstance()->getLanguageCode()) {
        case 1:
            return "fonts/keifont.ttf";
        case 2:
            return "fonts/DFPWaWa-B5.ttf";
        case 3:
            return "fonts/DFPWaWaW5-GB.TTF";
        default:
            return "fonts/GelPenUpright.ttf";
    }
}

engine::Label* CSUtils::replaceLabel(engine::Node* parent, engine::ui::Text* text, bool outline,
                                     const engine::Color4B& outlineColour) {
    if (!parent || !text)
        return nullptr;
    // Everything needed is read before the text is removed, since its parent may hold the last
    // reference to it.
    const std::string string = text->getString();
    const float fontSize = text->getFontSize();
    const engine::Vec2 anchor = text->getAnchorPoint();
    const engine::Vec2 position = text->getPosition();
    // A text the document gave no box keeps the size it shows.
    engine::Size box = text->getCustomSize();
    // One missing side is enough to fall back: a custom size of 300 by 0 is replaced whole by the
    // content size.
    if (box.width <= 0 || box.height <= 0)
        box = text->getContentSize();
    const engine::TextHAlignment hAlignment = text->getTextHorizontalAlignment();
    const engine::TextVAlignment vAlignment = text->getTextVerticalAlignment();
    const engine::Color4B colour = text->getTextColor();
    const std::string name = text->getName();

    engine::Label* label = engine::Label::createWithTTF(string, getDefaultFontName(), fontSize);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    // Only the width grows: a box of 300 by 80 becomes 320 by 80.
    label->setDimensions(box.width + REPLACED_LABEL_EXTRA_WIDTH, box.height);
    label->setAlignment(hAlignment, vAlignment);
    // With an outline the text's own colour is not carried over; the label keeps its default
    // colour.
    if (outline)
        label->enableOutline(outlineColour, REPLACED_LABEL_OUTLINE);
    else
        label->setTextColor(colour);

    text->removeFromParentAndCleanup(true);
    parent->addChild(label);
    // Keeping the name lets later lookups, such as AlertLayer::showMessage, find the label where
    // the text used to be.
    label->setName(name);
    return label;
}
