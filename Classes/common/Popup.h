#pragma once

namespace engine {
class Node;
}

// The z-order of every pop-up: above all a screen's document draws.
constexpr int POPUP_Z_ORDER = 6;

// Adds `popup` to `parent` at POPUP_Z_ORDER; nothing when either is missing. A pop-up removes
// itself when it closes.
void showPopup(engine::Node* parent, engine::Node* popup);
