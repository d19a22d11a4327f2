/*
 * Lays a page's blocks out as Pango layouts in one column and paints the visible part of them into
 * a Cairo surface. A new page or width runs relayout, which rebuilds the laid blocks and sets the
 * content height; a new band only marks the surface stale, and draw repaints it when needed. Page
 * positions run down from the top while node coordinates run up from the bottom, so the rectangle,
 * link and drawing code converts through the content height. The laid blocks point into the stored
 * page, so the two must be replaced together.
 */
#include "engine/ui/WebPageLayout.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "engine/draw/Fonts.h"
#include "engine/draw/Label.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace ui {

const Color4B WebPageLayout::TEXT_COLOR(34, 34, 34, 255);
const Color4B WebPageLayout::LINK_COLOR(26, 95, 180, 255);

namespace {

constexpr float INDENT = 36;
constexpr float MARKER_GAP = 8;
constexpr float PARAGRAPH_GAP = 14;
constexpr float LIST_ITEM_GAP = 6;
constexpr float PREFORMATTED_FONT_SIZE = 20;
// The largest band drawn at once; a taller one (no band set on a long page) is cut there.
constexpr float MAX_BAND_HEIGHT = 4096;
// Narrower than this, nothing is laid out (a view not given its size yet).
constexpr float MIN_WIDTH = 2 * WebPageLayout::PADDING + INDENT;

float fontSizeFor(const web::Block& block) {
    // Indexed by level minus one. The clamp keeps an odd level inside the table: level 0 gives 40,
    // level 9 gives 24.
    static const float HEADING_SIZES[] = {40, 32, 28, 24, 24, 24};
    if (block.kind == web::Block::Kind::HEADING)
        return HEADING_SIZES[std::clamp(block.level, 1, 6) - 1];
    if (block.kind == web::Block::Kind::PREFORMATTED)
        return PREFORMATTED_FONT_SIZE;
    return WebPageLayout::BODY_FONT_SIZE;
}

// Space above a block. The first block and one that continues the previous after a line break get
// none; a heading's gap grows with its font, so size 40 gives 36 and size 32 gives 29 after
// rounding.
float gapBefore(const web::Block& block, const web::Block* previous) {
    if (!previous || block.continued)
        return 0;
    if (block.kind == web::Block::Kind::HEADING)
        return std::round(fontSizeFor(block) * 0.9f);
    if (block.kind == web::Block::Kind::LIST_ITEM &&
        previous->kind == web::Block::Kind::LIST_ITEM) {
        return LIST_ITEM_GAP;
    }
    return PARAGRAPH_GAP;
}

// The caller owns the returned layout and must unref it. The font size is absolute, in Pango
// units, so it does not depend on a screen resolution. The layout keeps its own copy of the
// description, which is why it can be freed here.
PangoLayout* newLayout(const std::string& text, float fontSize, bool monospace) {
    PangoLayout* layout = pango_layout_new(fonts::sharedContext());
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    PangoFontDescription* font = pango_font_description_new();
    std::string families = monospace ? std::string("monospace,") + Label::FALLBACK_FAMILY
                                     : std::string(Label::FALLBACK_FAMILY);
    pango_font_description_set_family(font, families.c_str());
    pango_font_description_set_absolute_size(font, double(fontSize) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    return layout;
}

// Start and end are byte offsets into the layout's text, with the end not included. The list takes
// over the attribute, so it must not be freed or inserted again.
void insert(PangoAttrList* list, PangoAttribute* attribute, int start, int end) {
    attribute->start_index = guint(start);
    attribute->end_index = guint(end);
    pango_attr_list_insert(list, attribute);
}

guint16 pangoColor(uint8_t channel) {
    // Spreads 8 bits over the full 16: 255 * 257 = 65535, and 0 stays 0.
    return guint16(channel * 257);
}

}  // namespace

// One block laid out: its text (and marker) at their places, y down from the page's top.
struct WebPageLayout::Laid {
    PangoLayout* text = nullptr;
    PangoLayout* marker = nullptr;
    float fontSize = 0;
    float x = 0;
    float top = 0;
    float height = 0;
    // Each run's byte range in the text, in run order.
    std::vector<std::pair<int, int>> runRanges;
    // Points into _page and is valid only until the page is replaced; linkAt and linkRect read the
    // runs through it.
    const web::Block* block = nullptr;

    // Gives up the references held on both layouts. A copy would release them twice, so the blocks
    // are kept behind unique pointers.
    ~Laid() {
        if (text)
            g_object_unref(text);
        if (marker)
            g_object_unref(marker);
    }
};

// Defined here rather than in the header because Laid is a complete type only from this point on.
WebPageLayout::WebPageLayout() = default;

WebPageLayout::~WebPageLayout() {
    if (_surface)
        cairo_surface_destroy(_surface);
}

void WebPageLayout::setPage(std::vector<web::Block> blocks) {
    _page = std::move(blocks);
    // The old laid blocks still point at the former page until relayout clears them, so nothing
    // may read them between these two lines.
    relayout();
}

void WebPageLayout::setWidth(float width) {
    width = std::max(0.0f, width);
    // Layout is the costly step, so an unchanged width does nothing.
    if (width == _width)
        return;
    _width = width;
    relayout();
}

// The band is in node coordinates, y up. Only the picture goes stale here, not the layout, which
// keeps scrolling cheap. A top below the bottom is raised to it, which gives an empty band.
void WebPageLayout::setVisibleBand(float bottom, float top) {
    if (_bandSet && bottom == _bandBottom && top == _bandTop)
        return;
    _bandSet = true;
    _bandBottom = bottom;
    _bandTop = std::max(bottom, top);
    _surfaceDirty = true;
}

// Rebuilds every block from _page, stacking them with y as the running distance from the page's
// top, and then sets the content size from where y ends.
void WebPageLayout::relayout() {
    _blocks.clear();
    _surfaceDirty = true;
    if (_width < MIN_WIDTH) {
        setContentSize(Size(_width, 0));  // no column to lay a page out in yet
        return;
    }
    float y = PADDING;
    const web::Block* previous = nullptr;
    for (const web::Block& block : _page) {
        auto laid = std::make_unique<Laid>();
        laid->block = &block;
        laid->fontSize = fontSizeFor(block);
        // Each indent step moves the text 36 to the right, and steps past 6 are ignored, so deep
        // nesting moves it by 216 at most.
        laid->x = PADDING + INDENT * float(std::min(block.indent, 6));
        bool monospace = block.kind == web::Block::Kind::PREFORMATTED;
        std::string text = block.text();
        laid->text = newLayout(text, laid->fontSize, monospace);
        // A deep indent in a narrow view could leave nothing or less. Pango reads a width of -1 as
        // no wrapping, so at least one point is kept.
        float wrapWidth = std::max(1.0f, _width - PADDING - laid->x);
        pango_layout_set_width(laid->text, int(wrapWidth * PANGO_SCALE));
        // Breaks between words, and inside a word only when it does not fit on a line by itself,
        // such as a long address.
        pango_layout_set_wrap(laid->text, PANGO_WRAP_WORD_CHAR);

        PangoAttrList* attributes = pango_attr_list_new();
        if (block.kind == web::Block::Kind::HEADING)
            insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD), 0, int(text.size()));
        // The layout's text is the runs joined without separators, so adding up their byte lengths
        // gives each run's place in it. Runs of 5 and 3 bytes cover 0 to 5 and 5 to 8.
        int start = 0;
        for (const web::TextRun& run : block.runs) {
            int end = start + int(run.text.size());
            laid->runRanges.emplace_back(start, end);
            if (run.bold)
                insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
            if (run.italic)
                insert(attributes, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
            if (!run.link.empty()) {
                insert(attributes,
                       pango_attr_foreground_new(pangoColor(LINK_COLOR.r), pangoColor(LINK_COLOR.g),
                                                 pangoColor(LINK_COLOR.b)),
                       start, end);
                insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
            }
            start = end;
        }
        pango_layout_set_attributes(laid->text, attributes);
        // The layout holds its own reference to the list by now, so only ours is dropped.
        pango_attr_list_unref(attributes);
        if (!block.marker.empty())
            laid->marker = newLayout(block.marker, laid->fontSize, false);

        y += gapBefore(block, previous);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(laid->text, nullptr, &logical);
        laid->top = y;
        laid->height = float(logical.y + logical.height);
        y += laid->height;
        previous = &block;
        _blocks.push_back(std::move(laid));
    }
    setContentSize(Size(_width, _blocks.empty() ? 0 : y + PADDING));
}

Rect WebPageLayout::getBlockRect(size_t index) const {
    if (index >= _blocks.size())
        return Rect();
    const Laid& laid = *_blocks[index];
    float width = std::max(0.0f, _width - PADDING - laid.x);
    // Flipped to y up: on a page 1000 high, a block at top 100 with height 50 has its lower edge
    // at 850.
    return Rect(laid.x, _contentSize.height - laid.top - laid.height, width, laid.height);
}

float WebPageLayout::getBlockFontSize(size_t index) const {
    return index < _blocks.size() ? _blocks[index]->fontSize : 0;
}

// Finds the block that covers the point's height, then the byte under the point, then the run that
// holds that byte. Gaps between blocks, points beside the text and runs without a link all give an
// empty string.
std::string WebPageLayout::linkAt(const Vec2& point) const {
    float pageY = _contentSize.height - point.y;
    for (const auto& laid : _blocks) {
        if (pageY < laid->top || pageY >= laid->top + laid->height)
            continue;
        int index = 0, trailing = 0;
        // Returns false when the point is outside the text, for instance right of a short line;
        // the index is then only the nearest one and must not count as a hit.
        if (!pango_layout_xy_to_index(laid->text, int((point.x - laid->x) * PANGO_SCALE),
                                      int((pageY - laid->top) * PANGO_SCALE), &index, &trailing)) {
            return "";
        }
        for (size_t i = 0; i < laid->runRanges.size(); ++i) {
            if (index >= laid->runRanges[i].first && index < laid->runRanges[i].second)
                return laid->block->runs[i].link;
        }
        return "";
    }
    return "";
}

// Covers only the first line of the first run with this address, so a link that wraps gives the
// part before the wrap. An empty address is turned away first, since plain runs carry an empty
// link and would match it.
Rect WebPageLayout::linkRect(const std::string& url) const {
    if (url.empty())
        return Rect();
    for (const auto& laid : _blocks) {
        for (size_t i = 0; i < laid->runRanges.size(); ++i) {
            if (laid->block->runs[i].link != url)
                continue;
            const auto [start, end] = laid->runRanges[i];
            // The run's first line: from its first character to its last one on that line.
            PangoRectangle first;
            pango_layout_index_to_pos(laid->text, start, &first);
            float left = float(first.x) / PANGO_SCALE;
            float right = float(first.x + first.width) / PANGO_SCALE;
            const char* text = pango_layout_get_text(laid->text);
            for (const char* c = g_utf8_next_char(text + start); c < text + end;
                 c = g_utf8_next_char(c)) {
                PangoRectangle pos;
                pango_layout_index_to_pos(laid->text, int(c - text), &pos);
                // A different y means the link has wrapped onto another line.
                if (pos.y != first.y)
                    break;
                left = std::min(left, float(pos.x) / PANGO_SCALE);
                right = std::max(right, float(pos.x + pos.width) / PANGO_SCALE);
            }
            float top = laid->top + float(first.y) / PANGO_SCALE;
            float height = float(first.height) / PANGO_SCALE;
            return Rect(laid->x + left, _contentSize.height - top - height, right - left, height);
        }
    }
    return Rect();
}

// Paints the part of the page inside the band into a new surface. The stale flag and tint are
// recorded first, so a band with nothing to show is not tried again on every frame.
void WebPageLayout::renderBand(const Color3B& tint) {
    _surfaceDirty = false;
    _renderedTint = tint;
    if (_surface)
        cairo_surface_destroy(_surface);
    _surface = nullptr;
    float bandTop = _bandSet ? std::min(_bandTop, _contentSize.height) : _contentSize.height;
    float bandBottom = _bandSet ? std::max(_bandBottom, 0.0f) : 0;
    // Keeps the upper part when cutting: a page 10000 high with no band set is drawn from 10000
    // down to 5904.
    bandBottom = std::max(bandBottom, bandTop - MAX_BAND_HEIGHT);
    int w = int(std::ceil(_width));
    int h = int(std::ceil(bandTop - bandBottom));
    if (w <= 0 || h <= 0 || _blocks.empty())
        return;
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(_surface);
        _surface = nullptr;
        return;
    }
    // The height was rounded up to whole pixels, so the bottom is taken from the top edge and the
    // picture keeps its scale.
    _surfaceBottom = bandTop - float(h);
    // The band's top edge, in page points from the page's top.
    float pageTop = _contentSize.height - bandTop;
    // With a content height of 1000 and a band from 200 to 600, the surface shows page points 400
    // to 800.
    float pageBottom = pageTop + float(h);
    cairo_t* cr = cairo_create(_surface);
    // Colour and tint both run to 255, so their product is divided by 255 * 255 = 65025 to land
    // between 0 and 1.
    cairo_set_source_rgba(cr, TEXT_COLOR.r * tint.r / 65025.0, TEXT_COLOR.g * tint.g / 65025.0,
                          TEXT_COLOR.b * tint.b / 65025.0, TEXT_COLOR.a / 255.0);
    for (const auto& laid : _blocks) {
        if (laid->top + laid->height <= pageTop || laid->top >= pageBottom)
            continue;
        if (laid->marker) {
            PangoRectangle logical;
            pango_layout_get_pixel_extents(laid->marker, nullptr, &logical);
            // The marker ends 8 points left of the text whatever its width, so "9." and "10." line
            // up on the right.
            cairo_move_to(cr, laid->x - MARKER_GAP - logical.width, laid->top - pageTop);
            pango_cairo_show_layout(cr, laid->marker);
        }
        // Line by line, so that a long block costs only the lines that show.
        PangoLayoutIter* iter = pango_layout_get_iter(laid->text);
        do {
            int y0 = 0, y1 = 0;
            pango_layout_iter_get_line_yrange(iter, &y0, &y1);
            float lineTop = laid->top + float(y0) / PANGO_SCALE;
            float lineBottom = laid->top + float(y1) / PANGO_SCALE;
            // continue in a do loop jumps to the condition, so the iterator still moves on to the
            // next line.
            if (lineBottom <= pageTop)
                continue;
            if (lineTop >= pageBottom)
                break;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            float baseline = laid->top + float(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE;
            // A single line is drawn from its baseline, unlike a whole layout, which is drawn from
            // its top left corner.
            cairo_move_to(cr, laid->x + float(logical.x) / PANGO_SCALE, baseline - pageTop);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    cairo_destroy(cr);
    cairo_surface_flush(_surface);
}

void WebPageLayout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The tint is painted into the surface, so a new colour needs a repaint. Opacity is applied
    // when the surface is drawn and does not.
    if (_surfaceDirty || _renderedTint != getDisplayedColor())
        renderBand(getDisplayedColor());
    if (!_surface)
        return;
    float w = float(cairo_image_surface_get_width(_surface));
    float h = float(cairo_image_surface_get_height(_surface));
    renderer.drawSurface(_surface, Size(w, h),
                         nodeToWorld * AffineTransform::translation(0, _surfaceBottom),
                         getDisplayedOpacity());
}

}  // namespace ui
}  // namespace engine
