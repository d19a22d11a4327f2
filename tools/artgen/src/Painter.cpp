/*
 * Paints one picture into a rectangle of a cairo context: background first, then a figure or a
 * shape, then the label on top. The path helpers only add outlines to the current path, while
 * paintShape and paintLabel do the filling and stroking. Since that path is shared state which
 * cairo_save does not cover, each painting step has to use up or clear its path before the next
 * begins. Sizes such as line width, corners and text derive from the picture's dimensions.
 */
#include "Painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "Figures.h"

namespace artgen {
namespace {

constexpr double PI = 3.14159265358979323846;

// Darkens or brightens the colour channels and leaves alpha alone. The clamp matters for factors
// above 1, which could push a channel out of range.
Colour scaled(const Colour& c, double factor) {
    return {std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0),
            std::clamp(c.b * factor, 0.0, 1.0), c.a};
}

// Moves each channel the given share of the way to 1: 0.4 with amount 0.25 becomes 0.55. Channels
// and amount within 0 to 1 give a result in that range, so no clamp is needed.
Colour mixedWithWhite(const Colour& c, double amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// The weights add up to 1, so black gives 0 and white gives 1; paintLabel compares the result with
// fixed thresholds.
double luminance(const Colour& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

void setSource(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius over half a side would make opposite corners overlap, so it is capped there.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the previous current point to the first
    // arc. The straight sides need no calls, since each arc is joined to the one before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The points are transformed as they are added, so the
// path survives the restore, and a later stroke has an even width instead of a stretched one.
// Neither radius may be zero, because cairo rejects such a matrix.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// Ten points, 36 degrees apart, start at the top and alternate between the full radius and 0.45 of
// it, which makes five tips.
void starPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double angle = -PI / 2 + i * PI / 5;
        const double k = i % 2 == 0 ? 1.0 : 0.45;
        const double px = cx + std::cos(angle) * rx * k;
        const double py = cy + std::sin(angle) * ry * k;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// A head with two ears: enough to tell a cat from the other round things.
void catPath(cairo_t* cr, double x, double y, double w, double h) {
    // The ears rise through the top 22% and the head fills the rest. With y 0 and h 100, headTop
    // is 22, the head's centre is at 61 with a vertical radius of 39, and the outer ear corners
    // are at 34.
    const double headTop = y + h * 0.22;
    ellipsePath(cr, x + w / 2, headTop + (h - (headTop - y)) / 2, w / 2, (h - (headTop - y)) / 2);
    const double earBase = headTop + h * 0.12;
    cairo_move_to(cr, x + w * 0.08, earBase);
    cairo_line_to(cr, x + w * 0.18, y);
    cairo_line_to(cr, x + w * 0.42, headTop);
    cairo_close_path(cr);
    cairo_move_to(cr, x + w * 0.92, earBase);
    cairo_line_to(cr, x + w * 0.82, y);
    cairo_line_to(cr, x + w * 0.58, headTop);
    cairo_close_path(cr);
}

void fishPath(cairo_t* cr, double x, double y, double w, double h) {
    // The body ends at 0.80 of the width and the tail starts at 0.70, so the two overlap and no
    // gap shows between them.
    ellipsePath(cr, x + w * 0.40, y + h / 2, w * 0.40, h * 0.38);
    cairo_move_to(cr, x + w * 0.70, y + h / 2);
    cairo_line_to(cr, x + w, y + h * 0.12);
    cairo_line_to(cr, x + w, y + h * 0.88);
    cairo_close_path(cr);
}

void dropPath(cairo_t* cr, double x, double y, double w, double h) {
    // The round part is limited by height as well as width, so a wide box gets a drop narrower
    // than itself: 200x100 gives a radius of 36 and a drop 72 wide.
    const double r = std::min(w / 2, h * 0.36);
    const double cx = x + w / 2;
    const double cy = y + h - r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, y);
    // The second control point lies straight above the arc's start, so the curve arrives
    // vertically and runs into the round part without a kink. The curve after the arc mirrors it.
    cairo_curve_to(cr, cx + r * 0.2, y + (cy - y) * 0.45, cx + r, cy - r * 0.6, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.2, y + (cy - y) * 0.45, cx, y);
    cairo_close_path(cr);
}

// Adds the shape's outline to the current path and paints nothing. None adds no path at all.
void shapePath(cairo_t* cr, Shape shape, double x, double y, double w, double h) {
    const double corner = std::min(w, h) * 0.18;
    switch (shape) {
        case Shape::Rect:
            cairo_rectangle(cr, x, y, w, h);
            break;
        case Shape::Round:
        case Shape::Button:
            roundedRectPath(cr, x, y, w, h, corner);
            break;
        case Shape::Circle:
            ellipsePath(cr, x + w / 2, y + h / 2, w / 2, h / 2);
            break;
        case Shape::Diamond:
            cairo_move_to(cr, x + w / 2, y);
            cairo_line_to(cr, x + w, y + h / 2);
            cairo_line_to(cr, x + w / 2, y + h);
            cairo_line_to(cr, x, y + h / 2);
            cairo_close_path(cr);
            break;
        case Shape::Star:
            starPath(cr, x + w / 2, y + h / 2, w / 2, h / 2);
            break;
        case Shape::Drop:
            dropPath(cr, x, y, w, h);
            break;
        case Shape::Cat:
            catPath(cr, x, y, w, h);
            break;
        case Shape::Fish:
            fishPath(cr, x, y, w, h);
            break;
        case Shape::Slant:
            // A parallelogram whose bottom edge sits a fifth of the width left of its top,
            // as a plot of soil seen slightly from the side.
            cairo_move_to(cr, x + w / 5, y);
            cairo_line_to(cr, x + w, y);
            cairo_line_to(cr, x + w * 4 / 5, y + h);
            cairo_line_to(cr, x, y + h);
            cairo_close_path(cr);
            break;
        case Shape::None:
            break;
    }
}

// Fills the shape with a vertical gradient, lighter at the top, then adds the button band and the
// outline if wanted. The path built by shapePath is reused for each step.
void paintShape(cairo_t* cr, const Picture& picture, double x, double y, double lineWidth) {
    const double w = picture.width;
    const double h = picture.height;
    // Full-bleed rectangles (backgrounds) keep their edges; other shapes sit inside a margin
    // so that the outline is not cut.
    const double inset = picture.shape != Shape::Rect ? lineWidth
                         : picture.outline            ? lineWidth / 2
                                                      : 0;
    // With a line width of 4, a star moves in by 4, an outlined rectangle by 2 so its stroke just
    // reaches the edge, and a plain rectangle by 0.
    const double sx = x + inset;
    const double sy = y + inset;
    // The lower limit of 1 keeps tiny pictures from getting a zero or negative size: 2 wide with a
    // 1.5 line would otherwise give -1.
    const double sw = std::max(1.0, w - 2 * inset);
    const double sh = std::max(1.0, h - 2 * inset);

    shapePath(cr, picture.shape, sx, sy, sw, sh);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, sy, 0, sy + sh);
    const Colour top = mixedWithWhite(picture.fill, 0.25);
    const Colour bottom = scaled(picture.fill, 0.92);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    // The path is kept because the button's clip and the outline still need it. The pattern can be
    // released right after, as the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);

    if (picture.shape == Shape::Button) {
        // A darker lower band, so that the pressed picture can be told apart by its colour.
        cairo_save(cr);
        cairo_clip(cr);
        setSource(cr, scaled(picture.fill, 0.8));
        cairo_rectangle(cr, sx, sy + sh * 0.72, sw, sh * 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
        // cairo_clip used up the path and the restore only lifts the clip, so the shape is built
        // again for the outline.
        shapePath(cr, picture.shape, sx, sy, sw, sh);
    }
    if (picture.outline) {
        Colour edge = scaled(picture.fill, 0.55);
        edge.a = std::min(1.0, picture.fill.a * 0.85);
        setSource(cr, edge);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without an outline the path is still pending here, and the label's stroke and fill would
    // take the shape in with the text.
    cairo_new_path(cr);
}

void paintLabel(cairo_t* cr, const Picture& picture, double x, double y) {
    if (picture.label.empty())
        return;
    const double w = picture.width;
    const double h = picture.height;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, picture.label.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);

    // The largest size at which the text fits in the picture's inner area.
    const double maxWidth = w * 0.86;
    const double maxHeight = h * 0.80;
    // The starting size is the given one, or else derived: 200x100 gives min(32, max(48, 20)) =
    // 32, and 1000x600 gives min(192, 100) = 100.
    double size =
        picture.textSize > 0 ? picture.textSize : std::min(h * 0.32, std::max(48.0, w * 0.1));
    int textWidth = 0;
    int textHeight = 0;
    for (;;) {
        PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
        // A given text size is shrunk too when it does not fit. At 5 or below the text is accepted
        // even if too large, and paintPicture's clip cuts the excess.
        if ((textWidth <= maxWidth && textHeight <= maxHeight) || size <= 5)
            break;
        // Each round takes off a tenth, and the floor of exactly 5 guarantees that the loop ends.
        size = std::max(5.0, size * 0.9);
    }

    // Cats carry their label low on the face; other shapes in the middle.
    const double centreY = picture.shape == Shape::Cat ? y + h * 0.62 : y + h / 2;
    cairo_save(cr);
    // Pango lays the text out from the current point as its top left corner, so half the measured
    // size is subtracted from the centre.
    cairo_move_to(cr, x + (w - textWidth) / 2, centreY - textHeight / 2.0);
    pango_cairo_layout_path(cr, layout);
    // Text without a shape is judged against the background when there is one, otherwise against
    // the fill. A base brighter than 0.6 gets dark ink unless a text colour is set, and the halo
    // takes the opposite tone of the ink.
    const Colour base =
        picture.shape == Shape::None && picture.hasBackground ? picture.background : picture.fill;
    Colour ink = picture.hasTextColour   ? picture.textColour
                 : luminance(base) > 0.6 ? Colour{0.12, 0.12, 0.14, 1}
                                         : Colour{1, 1, 1, 1};
    Colour halo = luminance(ink) > 0.5 ? Colour{0.1, 0.1, 0.12, 0.75} : Colour{1, 1, 1, 0.75};
    setSource(cr, halo);
    cairo_set_line_width(cr, std::max(1.5, size / 6));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The halo goes first and keeps the path; the ink then covers its inner half. At size 32 the
    // line is about 5.3 wide, so some 2.7 remains visible around the letters.
    cairo_stroke_preserve(cr);
    setSource(cr, ink);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace

void paintPicture(cairo_t* cr, const Picture& picture, double x, double y) {
    if (picture.margin > 0) {
        // The margin is handled by painting a smaller copy further in, with its own margin set to
        // 0 so the recursion stops after one step. A 100x80 picture with margin 10 is painted as
        // 80x60 at (x + 10, y + 10), and the border stays untouched, even by the background.
        Picture inner = picture;
        inner.margin = 0;
        inner.width -= 2 * picture.margin;
        inner.height -= 2 * picture.margin;
        paintPicture(cr, inner, x + picture.margin, y + picture.margin);
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, x, y, picture.width, picture.height);
    // The clip bounds everything below, including cairo_paint, which would otherwise flood the
    // whole surface. The final restore lifts it, so the next frame can be drawn on the same
    // context.
    cairo_clip(cr);
    if (picture.hasBackground) {
        setSource(cr, picture.background);
        cairo_paint(cr);
    }
    // One twenty-fourth of the shorter side, kept between 1.5 and 6: a side of 96 gives 4, 20
    // gives 1.5 and 480 gives 6.
    const double lineWidth = std::clamp(std::min(picture.width, picture.height) / 24.0, 1.5, 6.0);
    // A figure takes precedence, so the shape is ignored when both are set.
    if (!picture.figure.empty())
        paintFigure(cr, picture, x, y);
    else if (picture.shape != Shape::None)
        paintShape(cr, picture, x, y, lineWidth);
    paintLabel(cr, picture, x, y);
    cairo_restore(cr);
}

}  // namespace artgen
