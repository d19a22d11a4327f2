#include "engine/ui/Helper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

namespace {

// One axis: the widget's new extent, and where its anchor goes, given the parent's extent.
struct Axis {
    bool stretch;
    bool percentSize;
    float percent;
    int edge;  // 0 none, 1 low (left/bottom), 2 high (right/top), 3 centre
    bool percentPosition;
    float percentPlace;
    float lowMargin, highMargin;
};

float placeOnAxis(const Axis& axis, float parent, float extent, float anchor, float current) {
    int edge = axis.edge;
    if (edge == 0 && axis.stretch) edge = 1;
    switch (edge) {
        case 1: return axis.lowMargin + extent * anchor;
        case 2: return parent - axis.highMargin - extent * (1 - anchor);
        case 3: return parent / 2 + extent * (anchor - 0.5f);
        default: break;
    }
    return axis.percentPosition ? parent * axis.percentPlace : current;
}

float sizeOnAxis(const Axis& axis, float parent, float current) {
    if (axis.stretch) return std::max(0.0f, parent - axis.lowMargin - axis.highMargin);
    if (axis.percentSize) return std::max(0.0f, parent * axis.percent);
    return current;
}

int horizontalEdge(LayoutParameter::Horizontal h) {
    switch (h) {
        case LayoutParameter::Horizontal::LEFT: return 1;
        case LayoutParameter::Horizontal::RIGHT: return 2;
        case LayoutParameter::Horizontal::CENTER: return 3;
        case LayoutParameter::Horizontal::NONE: break;
    }
    return 0;
}

int verticalEdge(LayoutParameter::Vertical v) {
    switch (v) {
        case LayoutParameter::Vertical::BOTTOM: return 1;
        case LayoutParameter::Vertical::TOP: return 2;
        case LayoutParameter::Vertical::CENTER: return 3;
        case LayoutParameter::Vertical::NONE: break;
    }
    return 0;
}

void applyParameter(Widget* widget, const LayoutParameter& p, const Size& parent) {
    Axis x{p.stretchWidth,  p.percentWidthEnabled,     p.percentWidth, horizontalEdge(p.horizontal),
           p.percentPositionXEnabled, p.percentX, p.margin.left, p.margin.right};
    Axis y{p.stretchHeight, p.percentHeightEnabled,    p.percentHeight, verticalEdge(p.vertical),
           p.percentPositionYEnabled, p.percentY, p.margin.bottom, p.margin.top};

    const Size& current = widget->getContentSize();
    Size size(sizeOnAxis(x, parent.width, current.width),
              sizeOnAxis(y, parent.height, current.height));
    if (size != current) {
        // A resized widget keeps the size it is given instead of its renderer's.
        if (widget->isIgnoreContentAdaptWithSize()) widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(size);
    }

    const Size& shown = widget->getContentSize();
    float w = shown.width * std::fabs(widget->getScaleX());
    float h = shown.height * std::fabs(widget->getScaleY());
    Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : widget->getAnchorPoint();
    const Vec2& position = widget->getPosition();
    widget->setPosition(placeOnAxis(x, parent.width, w, anchor.x, position.x),
                        placeOnAxis(y, parent.height, h, anchor.y, position.y));
}

}  // namespace

void doLayout(Node* root) {
    if (!root) return;
    const Size& size = root->getContentSize();
    for (Node* child : root->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (const LayoutParameter* parameter = widget->getLayoutParameter()) {
                applyParameter(widget, *parameter, size);
            }
        }
        doLayout(child);
    }
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getName() == name) return widget;
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getTag() == tag) return widget;
        if (Widget* found = seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

}  // namespace ui
}  // namespace engine
