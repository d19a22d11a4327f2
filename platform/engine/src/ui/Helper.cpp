/*
 * Places widgets inside their parents according to their layout parameters, and searches node
 * trees for widgets by name or tag. A parameter is split into two Axis values, horizontal and
 * vertical, so that one set of size and position rules serves both. doLayout walks from the root
 * down and settles a widget's size before its children are laid out, because theirs are computed
 * from it. The searches use the same kind of recursive walk and pass through nodes that are not
 * widgets.
 */
#include "engine/ui/Helper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

namespace {

enum class Edge { NONE, LOW, HIGH, CENTER };  // low: left or bottom

// One axis of a layout parameter.
struct Axis {
    bool stretch = false;
    bool percentSize = false;
    float percent = 0;
    Edge edge = Edge::NONE;
    bool percentPosition = false;
    float place = 0;
    float lowMargin = 0, highMargin = 0;
};

// Left becomes the low edge and right the high edge, with the margins mapped the same way.
Axis horizontalAxis(const LayoutParameter& p) {
    Axis axis;
    axis.stretch = p.stretchWidth;
    axis.percentSize = p.percentWidthEnabled;
    axis.percent = p.percentWidth;
    switch (p.horizontal) {
        case LayoutParameter::Horizontal::LEFT:
            axis.edge = Edge::LOW;
            break;
        case LayoutParameter::Horizontal::RIGHT:
            axis.edge = Edge::HIGH;
            break;
        case LayoutParameter::Horizontal::CENTER:
            axis.edge = Edge::CENTER;
            break;
        case LayoutParameter::Horizontal::NONE:
            break;
    }
    axis.percentPosition = p.percentPositionXEnabled;
    axis.place = p.percentX;
    axis.lowMargin = p.margin.left;
    axis.highMargin = p.margin.right;
    return axis;
}

// Bottom is the low edge here, since y grows upwards; the bottom margin is therefore the low one.
Axis verticalAxis(const LayoutParameter& p) {
    Axis axis;
    axis.stretch = p.stretchHeight;
    axis.percentSize = p.percentHeightEnabled;
    axis.percent = p.percentHeight;
    switch (p.vertical) {
        case LayoutParameter::Vertical::BOTTOM:
            axis.edge = Edge::LOW;
            break;
        case LayoutParameter::Vertical::TOP:
            axis.edge = Edge::HIGH;
            break;
        case LayoutParameter::Vertical::CENTER:
            axis.edge = Edge::CENTER;
            break;
        case LayoutParameter::Vertical::NONE:
            break;
    }
    axis.percentPosition = p.percentPositionYEnabled;
    axis.place = p.percentY;
    axis.lowMargin = p.margin.bottom;
    axis.highMargin = p.margin.top;
    return axis;
}

// Stretching wins over a percentage size. In a parent 300 long, margins of 10 and 20 stretch to
// 270, and a percent of 0.5, which is a fraction, gives 150. Margins larger than the parent give
// 0, not a negative size.
float sizeOnAxis(const Axis& axis, float parent, float current) {
    if (axis.stretch)
        return std::max(0.0f, parent - axis.lowMargin - axis.highMargin);
    if (axis.percentSize)
        return std::max(0.0f, parent * axis.percent);
    return current;
}

// Where the anchor goes for a widget `extent` long (scale included).
float placeOnAxis(const Axis& axis, float parent, float extent, float anchor, float current) {
    // A stretched side without an alignment is pinned to its low margin.
    Edge edge = axis.edge == Edge::NONE && axis.stretch ? Edge::LOW : axis.edge;
    // An edge wins over a percentage position. With parent 300, extent 100 and anchor 0.5, a low
    // margin of 10 gives 60 and a high margin of 20 gives 230. Centring ignores both margins and
    // gives 150.
    switch (edge) {
        case Edge::LOW:
            return axis.lowMargin + extent * anchor;
        case Edge::HIGH:
            return parent - axis.highMargin - extent * (1 - anchor);
        case Edge::CENTER:
            return parent / 2 + extent * (anchor - 0.5f);
        case Edge::NONE:
            break;
    }
    // The percentage places the anchor itself, so the extent plays no part: 0.25 of 300 is 75.
    // With no rule at all the widget stays where it is on this axis.
    return axis.percentPosition ? parent * axis.place : current;
}

void applyParameter(Widget* widget, const LayoutParameter& parameter, const Size& parent) {
    Axis x = horizontalAxis(parameter), y = verticalAxis(parameter);
    const Size& current = widget->getContentSize();
    Size size(sizeOnAxis(x, parent.width, current.width),
              sizeOnAxis(y, parent.height, current.height));
    if (size != current) {
        // A resized widget keeps the size it is given instead of its renderer's.
        if (widget->isIgnoreContentAdaptWithSize())
            widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(size);
    }

    // The size is read again after the resize, because the position must fit the size the widget
    // really has. The absolute scale gives a mirrored widget a positive extent.
    const Size& shown = widget->getContentSize();
    float w = shown.width * std::fabs(widget->getScaleX());
    float h = shown.height * std::fabs(widget->getScaleY());
    // A widget that ignores its anchor is positioned by its bottom left corner, which is the same
    // as anchor (0, 0).
    Vec2 anchor = widget->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : widget->getAnchorPoint();
    const Vec2& position = widget->getPosition();
    widget->setPosition(placeOnAxis(x, parent.width, w, anchor.x, position.x),
                        placeOnAxis(y, parent.height, h, anchor.y, position.y));
}

}  // namespace

void doLayout(Node* root) {
    if (!root)
        return;
    const Size& size = root->getContentSize();
    for (Node* child : root->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (const LayoutParameter* parameter = widget->getLayoutParameter()) {
                applyParameter(widget, *parameter, size);
            }
        }
        // Children without a parameter are descended into as well, so widgets deeper down still
        // get their layout.
        doLayout(child);
    }
}

// Searches depth first and returns the first match, so a match deep under an early child beats a
// later sibling. The root itself is not tested.
Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getName() == name)
            return widget;
        if (Widget* found = seekWidgetByName(child, name))
            return found;
    }
    return nullptr;
}

// Visits nodes in the same order as the search by name; when several widgets share a tag, the
// first one met is returned.
Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    if (!root)
        return nullptr;
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getTag() == tag)
            return widget;
        if (Widget* found = seekWidgetByTag(child, tag))
            return found;
    }
    return nullptr;
}

}  // namespace ui
}  // namespace engine
