#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

// The data-transfer screens keep their widgets inside "PopImageView" under the root.
namespace DataTransferPopup {

constexpr const char* POPUP = "PopImageView";
constexpr const char* TITLE = "TransferText";
constexpr int TEXT_TITLE = 35;

// A node of the pop-up panel; null when the document has none.
engine::Node* find(const engine::Node* screen, const std::string& name);
// The text widget's string (or a button's title) from the text catalogue.
void setText(engine::Node* screen, const std::string& name, const std::string& text);
// The title line that every data-transfer screen shows.
void setTitle(engine::Node* screen);
// The text widget replaced by a label in the language's font (no outline), with the line
// height its font size plus `extraLineHeight`; null when there is no such text.
engine::Label* replaceWithLabel(engine::Node* screen, const std::string& name,
                                float extraLineHeight);

}  // namespace DataTransferPopup
