/*
 * Draws the ready-made figures with cairo. paintFigure splits a picture's figure string at its
 * colons, moves the origin to the picture's corner, clips to its box and hands over to the painter
 * for the first word. Painters work in box coordinates from back to front, so the order of their
 * blocks decides what covers what; cats and friends are drawn in a space of about 100 units that
 * their painters scale. The state they share is the cairo context: path helpers add to the current
 * path, while fillLine, strokeLine and the gradient helpers use it up, so a path left over would
 * join the next shape.
 */
#include "Figures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

namespace artgen {
namespace {

constexpr double PI = 3.14159265358979323846;

// Takes 0xRRGGBB; bits above the lowest 24 are masked away, so alpha can only come through the
// second parameter. 0xf4a8b0 gives 244/255, 168/255 and 176/255, about 0.96, 0.66 and 0.69.
Colour rgb(uint32_t value, double alpha = 1) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0,
            alpha};
}

// Moves each channel, alpha included, from a towards b: t = 0 returns a and t = 1 returns b. t is
// not clamped, so callers keep it within 0..1.
Colour mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Mixes towards a warm near-black that carries c's own alpha, so a translucent colour stays
// exactly as translucent. White darkened by 0.5 becomes 0.55, 0.535, 0.525.
Colour darker(const Colour& c, double amount) {
    return mix(c, Colour{0.1, 0.07, 0.05, c.a}, amount);
}

Colour lighter(const Colour& c, double amount) {
    return mix(c, Colour{1, 1, 1, c.a}, amount);
}

// Works on its own copy, so the colour handed in by the caller is unchanged.
Colour withAlpha(Colour c, double a) {
    c.a = a;
    return c;
}

// Replaces whatever source was set, a gradient included. The source stays in force for later fills
// and strokes until the next change or a cairo_restore.
void source(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Adds an ellipse to the path without painting it. Points are transformed as they are added, and
// the path is not part of what cairo_save keeps, so the shape survives the restore while a later
// stroke gets an even line width instead of one stretched by rx and ry. Several calls before one
// fill paint as one area.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The lower limit matters: a scale of zero makes the matrix singular, which puts the whole
    // context into an error state and stops all further drawing.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    // Without a new subpath the arc would be joined by a straight line to the end of the shape
    // added before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// Adds four quarter circles, starting at the top right and going clockwise; cairo_arc draws the
// straight side from the end of one arc to the start of the next by itself.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping. A box of 100 x 40 with r = 50 gets r = 20 and
    // becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Fills the current path and strokes it with a darker line of the given width (in the
// current user units).
void fillLine(cairo_t* cr, const Colour& fill, double line, double edge = 0.5) {
    source(cr, fill);
    // A line of 0 means no outline. Both branches use the path up, so the next shape starts clean
    // either way.
    if (line > 0) {
        // The plain fill would clear the path and leave nothing for the stroke. Stroking second
        // also puts the line over the edge of the fill, half of it inside the shape.
        cairo_fill_preserve(cr);
        // The line is a little more solid than a translucent fill: alpha 0.5 gives 0.7, and 0.85
        // gives 1.05, which is cut to 1.
        source(cr, withAlpha(darker(fill, edge), std::min(1.0, fill.a + 0.2)));
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// Strokes everything collected in the path in one go and clears it, so callers may add many
// separate segments first. Round caps lengthen each open end by half the width, and the width, cap
// and join stay set on the context afterwards.
void strokeLine(cairo_t* cr, const Colour& c, double width) {
    source(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path, which the caller must have built before, and clears it. The colours
// depend on y alone; above y0 and below y1 a gradient goes on with its end colours, cairo's
// default.
void verticalGradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so only the one made here is given up.
    cairo_pattern_destroy(p);
}

// Paints a disc that fades from c in the centre to fully clear at radius r, so its rim cannot be
// seen. It wants an empty path: the arc would be joined to an open one, and the fill would take in
// anything already there.
void radialGlow(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Adds a five-pointed star of ten corners, 36 degrees apart. Even corners lie at r and odd ones at
// r * inner, so a larger inner gives a plumper star. Corner 0 is straight up at (cx, cy - r),
// since y grows downwards; turn rotates the star clockwise, in radians.
void starPath(cairo_t* cr, double cx, double cy, double r, double inner = 0.45, double turn = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -PI / 2 + i * PI / 5 + turn;
        const double k = i % 2 == 0 ? 1.0 : inner;
        const double px = cx + std::cos(a) * r * k;
        const double py = cy + std::sin(a) * r * k;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// Two mirrored curves: up the left side from the lower tip at cy + r to the notch at cy - 0.4 r,
// then down the right side back to the tip. A change to one curve needs the same change, with the
// sign of x turned round, in the other.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx - r * 1.6, cy - r * 0.2, cx - r * 0.6, cy - r * 1.4, cx, cy - r * 0.4);
    cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.4, cx + r * 1.6, cy - r * 0.2, cx, cy + r);
    cairo_close_path(cr);
}

// Four overlapping ellipses that stay within the given box: they reach from 0.04 w to 0.98 w and
// from 0.02 h to 0.98 h. A fill merges them into one cloud, but a stroke follows each ellipse,
// also where it runs inside another.
void cloudPath(cairo_t* cr, double x, double y, double w, double h) {
    ellipse(cr, x + w * 0.30, y + h * 0.62, w * 0.26, h * 0.34);
    ellipse(cr, x + w * 0.52, y + h * 0.42, w * 0.28, h * 0.40);
    ellipse(cr, x + w * 0.74, y + h * 0.62, w * 0.24, h * 0.32);
    ellipse(cr, x + w * 0.50, y + h * 0.72, w * 0.42, h * 0.26);
}

// A body and a tail triangle in one path, facing left. The tail starts at 0.70 w, inside the body,
// which ends at 0.78 w, so no gap shows. Both parts run clockwise, so that under cairo's winding
// rule the overlap adds up instead of cancelling out to a hole.
void fishPath(cairo_t* cr, double x, double y, double w, double h) {
    ellipse(cr, x + w * 0.42, y + h / 2, w * 0.36, h * 0.36);
    cairo_move_to(cr, x + w * 0.70, y + h / 2);
    cairo_line_to(cr, x + w * 0.98, y + h * 0.16);
    cairo_line_to(cr, x + w * 0.98, y + h * 0.84);
    cairo_close_path(cr);
}

// The lower half is a half circle of radius r round cy, and two mirrored curves run from its sides
// to the tip. The drop is 2.7 r high: 1.7 r from the tip to the centre and r below that.
void dropPath(cairo_t* cr, double cx, double top, double r) {
    const double cy = top + r * 1.7;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + r * 0.3, top + r * 0.7, cx + r, cy - r * 0.6, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.3, top + r * 0.7, cx, top);
    cairo_close_path(cr);
}

// A small steady pseudo-random sequence, so that a figure is the same at every build.
struct Dice {
    // Must not be 0: next only shifts and XORs the state, so from 0 it would return 0 for ever.
    uint32_t state;
    // The unsigned arithmetic wraps round by rule. As the multiplier is odd, two different seeds
    // never start from the same state, and seed 0 starts from 12345.
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    // Steps the state, then takes its low 24 bits over 2^24, so the result is at least 0 and
    // always below 1.
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xffffff) / double(0x1000000);
    }
    // Gives a value from a up to, but not including, b when a < b. Each call uses one step of the
    // sequence, so adding or dropping a call moves everything that is drawn from the same Dice
    // after it.
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Keeps empty parts in the middle but makes none after a last separator: "cat:3::2" gives "cat",
// "3", "" and "2", while "cat:3:" gives only two parts. An empty text gives an empty vector, so
// callers check the size before they index.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// Reads an optional argument: one that is absent or empty takes the fallback, so "cat::c" means
// the default cat. Text without leading digits makes std::stoi throw invalid_argument, and a
// number too large for int makes it throw out_of_range.
int number(const std::vector<std::string>& args, size_t index, int fallback) {
    if (index >= args.size() || args[index].empty())
        return fallback;
    size_t used = 0;
    const int value = std::stoi(args[index], &used);
    // std::stoi stops quietly at the first character that is no digit. For "3a" it returns 3 with
    // used = 1, and the length of 2 shows that something was left over.
    if (used != args[index].size())
        throw std::invalid_argument("not a number: " + args[index]);
    return value;
}

// The text counterpart of number. With a fallback that isn't empty the result is never empty
// either, which callers that look at its first character count on.
std::string word(const std::vector<std::string>& args, size_t index, const std::string& fallback) {
    return index < args.size() && !args[index].empty() ? args[index] : fallback;
}

// ---------------------------------------------------------------------------------------
// Cats

enum class Pattern { Plain, Tabby, Patches, Socks, Tuxedo, Points, Spots, Rainbow };
// Picks a branch in drawEar; a new value needs its own case there, since nothing is drawn for one
// that has none.
enum class Ears { Pointy, Round, Fold, Tall };
// Picks the curve and thickness in drawTail. Each case must build a path there, because the
// strokes after the switch are shared.
enum class Tail { Long, Short, Curl, Fluffy };
// Most extras are drawn by drawExtra as part of the head. Blush and Bell are drawn by
// drawCatFigure itself, and Halo is the one that goes behind the head.
enum class Extra { None, Leaf, Ribbon, Crown, Horn, Halo, Blush, Star, Bell };

// The looks of one cat, with colours as 0xRRGGBB. The pose is kept apart, in Pose, so any coat can
// be drawn in any phase.
struct Coat {
    uint32_t base;
    // Colours the pattern and more: the paws of Socks, Tuxedo and Points cats, the chest of the
    // first two, the ribbon, the tint of the balloon and part of the colour of the seed packet.
    uint32_t marks;
    // The iris only; pupil, white and highlight are the same for all cats.
    uint32_t eyes;
    Pattern pattern;
    Ears ears;
    Tail tail;
    Extra extra;
};

// One row per cat of the cat table, after its name: Tabby is striped, Socks wears socks,
// Sesame is black, Angel has a halo.
const Coat COATS[] = {
    /* 0, the mystery seed */ {0xd8d0c8, 0x8a8078, 0x9a9a9a, Pattern::Plain, Ears::Pointy,
                               Tail::Long, Extra::None},
    /* 1 Sprout */
    {0xf6e6c8, 0xd8b888, 0x58b048, Pattern::Plain, Ears::Pointy, Tail::Long, Extra::Leaf},
    /* 2 Mochi */
    {0xfbf4e6, 0xf4a8b8, 0x8a5a30, Pattern::Socks, Ears::Fold, Tail::Short, Extra::Blush},
    /* 3 Tabby */
    {0xd89a5a, 0x8a4a20, 0xe0a020, Pattern::Tabby, Ears::Pointy, Tail::Long, Extra::None},
    /* 4 Socks */
    {0x7a808a, 0xffffff, 0x58b048, Pattern::Socks, Ears::Pointy, Tail::Long, Extra::None},
    /* 5 Pudding */
    {0xf4d888, 0x9a5a22, 0x8a5a30, Pattern::Points, Ears::Round, Tail::Curl, Extra::None},
    /* 6 Marmalade */
    {0xf0a040, 0xb85a10, 0x58b048, Pattern::Tabby, Ears::Pointy, Tail::Fluffy, Extra::None},
    /* 7 Snowball */
    {0xffffff, 0xe4ecf4, 0x4a90e0, Pattern::Plain, Ears::Round, Tail::Fluffy, Extra::Blush},
    /* 8 Sesame */
    {0x34343c, 0x50505a, 0xf0d030, Pattern::Plain, Ears::Pointy, Tail::Long, Extra::None},
    /* 9 Acorn */
    {0xb07a40, 0x6a4020, 0xe0a020, Pattern::Patches, Ears::Round, Tail::Short, Extra::None},
    /* 10 Dumpling */
    {0xf0dcb8, 0xa87040, 0x8a5a30, Pattern::Spots, Ears::Pointy, Tail::Curl, Extra::Blush},
    /* 11 Pebble */
    {0xa0a4a8, 0x60646a, 0xd07030, Pattern::Spots, Ears::Fold, Tail::Short, Extra::None},
    /* 12 Clover */
    {0xe8f0d8, 0x7ab060, 0x58b048, Pattern::Patches, Ears::Pointy, Tail::Long, Extra::Leaf},
    /* 13 Biscuit */
    {0xe0b880, 0xa87030, 0x8a5a30, Pattern::Tabby, Ears::Fold, Tail::Curl, Extra::None},
    /* 14 Peanut */
    {0xe4c8a0, 0x7a5030, 0x4a90e0, Pattern::Points, Ears::Tall, Tail::Long, Extra::None},
    /* 15 Cocoa */
    {0x7a5038, 0x5a3420, 0xe0a020, Pattern::Plain, Ears::Round, Tail::Long, Extra::Bell},
    /* 16 Maple */
    {0xd86a3a, 0x982a18, 0x58b048, Pattern::Patches, Ears::Pointy, Tail::Fluffy, Extra::Leaf},
    /* 17 Cinnamon */
    {0xc07848, 0x7a3a18, 0x58b048, Pattern::Tabby, Ears::Tall, Tail::Long, Extra::None},
    /* 18 Bean Sprout */
    {0xf4f2dc, 0x98c870, 0x58b048, Pattern::Socks, Ears::Pointy, Tail::Short, Extra::Leaf},
    /* 19 Radish */
    {0xfafafa, 0xe06088, 0x4a90e0, Pattern::Points, Ears::Round, Tail::Curl, Extra::Leaf},
    /* 20 Watermelon */
    {0x8acb6a, 0x2a6a28, 0x8a5a30, Pattern::Tabby, Ears::Round, Tail::Short, Extra::None},
    /* 21 Chestnut */
    {0x8a5030, 0xf4e0c0, 0xe0a020, Pattern::Tuxedo, Ears::Pointy, Tail::Fluffy, Extra::None},
    /* 22 Plum */
    {0xa06aa8, 0x704080, 0xf0d030, Pattern::Plain, Ears::Fold, Tail::Long, Extra::None},
    /* 23 Mushroom */
    {0xeee2cc, 0xd03a3a, 0x8a5a30, Pattern::Spots, Ears::Round, Tail::Short, Extra::None},
    /* 24 Lavender */
    {0xc0a8e0, 0x8068b0, 0x58b048, Pattern::Tabby, Ears::Pointy, Tail::Long, Extra::None},
    /* 25 Tulip */
    {0xf8c0d0, 0xe05880, 0x4a90e0, Pattern::Patches, Ears::Round, Tail::Curl, Extra::None},
    /* 26 Sunflower */
    {0xf6d040, 0x8a5a20, 0x8a5a30, Pattern::Points, Ears::Pointy, Tail::Fluffy, Extra::None},
    /* 27 Bamboo Shoot */
    {0xdcca90, 0x7a6a30, 0x58b048, Pattern::Tabby, Ears::Tall, Tail::Short, Extra::None},
    /* 28 Wind Chime */
    {0xd4ecf8, 0x6aa8d8, 0x4a90e0, Pattern::Plain, Ears::Round, Tail::Curl, Extra::Bell},
    /* 29 Firefly */
    {0x404860, 0xf8f080, 0xf0d030, Pattern::Spots, Ears::Pointy, Tail::Long, Extra::Star},
    /* 30 Dewdrop */
    {0xa8d8f0, 0x78b0d8, 0x4a90e0, Pattern::Plain, Ears::Fold, Tail::Short, Extra::Blush},
    /* 31 Rainbow */
    {0xffffff, 0xff6060, 0xe0a020, Pattern::Rainbow, Ears::Pointy, Tail::Fluffy, Extra::None},
    /* 32 Moonlight */
    {0x303858, 0xf0e8a0, 0xf0d030, Pattern::Socks, Ears::Tall, Tail::Long, Extra::Star},
    /* 33 Cherry Blossom */
    {0xfcdce4, 0xf08aaa, 0x8a5a30, Pattern::Patches, Ears::Round, Tail::Curl, Extra::Blush},
    /* 34 Camellia */
    {0xd83848, 0xffffff, 0x58b048, Pattern::Tuxedo, Ears::Pointy, Tail::Long, Extra::None},
    /* 35 Comet */
    {0x5a6ab8, 0xe0e8ff, 0x4a90e0, Pattern::Tabby, Ears::Pointy, Tail::Fluffy, Extra::Star},
    /* 36 Ribbon */
    {0xf8c8d8, 0xe86890, 0x8a5a30, Pattern::Plain, Ears::Round, Tail::Short, Extra::Ribbon},
    /* 37 Cloud */
    {0xc8d8ec, 0xffffff, 0x4a90e0, Pattern::Patches, Ears::Round, Tail::Fluffy, Extra::None},
    /* 38 Honey */
    {0xf0b840, 0xb07808, 0xe0a020, Pattern::Tabby, Ears::Fold, Tail::Long, Extra::None},
    /* 39 Lantern */
    {0xe8703a, 0xfff0c0, 0xf0d030, Pattern::Points, Ears::Pointy, Tail::Curl, Extra::Bell},
    /* 40 Gold Coin */
    {0xf0c830, 0xc08a10, 0x58b048, Pattern::Spots, Ears::Round, Tail::Short, Extra::Star},
    /* 41 Aurora */
    {0x70d0c0, 0x9060d8, 0x4a90e0, Pattern::Tabby, Ears::Tall, Tail::Fluffy, Extra::None},
    /* 42 Crown */
    {0xf8f0e0, 0xd8a020, 0x4a90e0, Pattern::Points, Ears::Pointy, Tail::Fluffy, Extra::Crown},
    /* 43 Unicorn */
    {0xfff8ff, 0xf0a8e0, 0x4a90e0, Pattern::Patches, Ears::Pointy, Tail::Long, Extra::Horn},
    /* 44 Fireworks */
    {0x6a2040, 0xffb040, 0xf0d030, Pattern::Spots, Ears::Tall, Tail::Long, Extra::Star},
    /* 45 Angel */
    {0xfff6d8, 0xf0c860, 0x4a90e0, Pattern::Points, Ears::Pointy, Tail::Long, Extra::Halo},
    /* 46 Dandelion */
    {0xf8e070, 0xfffbe0, 0x8a5a30, Pattern::Socks, Ears::Round, Tail::Fluffy, Extra::Leaf},
};
// Follows the table by itself: 47 rows, so the valid ids are 0 to 46. The row number is the id, so
// a row put in the middle would change every cat after it.
constexpr int COAT_COUNT = sizeof(COATS) / sizeof(COATS[0]);

// The one way from an id to its coat, so a bad id ends in an exception instead of a read past the
// table: 47 and -1 both throw. The reference points into the constant table and stays valid.
const Coat& coatOf(int id) {
    if (id < 0 || id >= COAT_COUNT)
        throw std::invalid_argument("no coat for cat " + std::to_string(id));
    return COATS[id];
}

enum class Eyes { Open, Closed, Happy, Wide };

// What changes from frame to frame, in the cat's own units. The defaults give a grown cat sitting
// still with open eyes, and poseFor changes only what its phase needs.
struct Pose {
    // Positive values turn the head clockwise on the screen, about the neck.
    double headTilt = 0;  // degrees
    double headDrop = 0;  // units down
    Eyes eyes = Eyes::Open;
    // Anything above 0 switches to the raised arm, so small values too lift the paw off its
    // resting place.
    double paw = 0;        // 0: both paws down; 1: the right paw raised high
    // drawTail multiplies this by 8, so the tip moves by at most 8 units to either side.
    double tailSwing = 0;  // -1..1
    bool mouthOpen = false;
    // Kittens get a smaller body under a larger head, larger eyes and always rosy cheeks.
    bool kitten = false;
    // Moves the tip of the right ear only, by 4 units at a value of 1.
    double earTwitch = 0;
    bool tail = true;  // off while the cat is in the soil: it would stand beside the mound
};

// Draws a sitting cat in units: the cat fills about (0..100, 0..100), head at the top and
// paws at y = 96.
void drawTail(cairo_t* cr, const Coat& coat, const Pose& pose, double line) {
    const Colour base = rgb(coat.base);
    // A Points cat has its dark parts at the ends: tail, ears, paws and muzzle all use the marks
    // colour.
    const Colour tailColour = coat.pattern == Pattern::Points ? rgb(coat.marks) : base;
    // Added to the upper points of each curve but never to the root, so the tail sways while it
    // stays fixed to the body.
    const double swing = pose.tailSwing * 8;
    double width = 9;
    // Throws away anything the caller left in the path, which would otherwise be stroked along
    // with the tail.
    cairo_new_path(cr);
    switch (coat.tail) {
        case Tail::Long:
            cairo_move_to(cr, 64, 90);
            cairo_curve_to(cr, 90, 90, 92 + swing, 70, 84 + swing, 46);
            break;
        case Tail::Short:
            cairo_move_to(cr, 66, 90);
            cairo_curve_to(cr, 80, 90, 84 + swing, 82, 84 + swing, 72);
            width = 11;
            break;
        case Tail::Curl:
            cairo_move_to(cr, 64, 90);
            cairo_curve_to(cr, 92, 92, 96 + swing, 62, 82 + swing, 58);
            cairo_curve_to(cr, 74 + swing, 56, 76 + swing, 68, 84 + swing, 66);
            break;
        case Tail::Fluffy:
            cairo_move_to(cr, 64, 90);
            cairo_curve_to(cr, 90, 90, 94 + swing, 70, 86 + swing, 48);
            width = 15;
            break;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline comes from stroking one path twice, the wide dark line first and the narrower
    // coat colour over it. For a width of 9 and a line of 1.6 these are 12.2 and 9, which leaves
    // 1.6 units of dark on each side. In the other order the dark stroke would cover the tail.
    source(cr, darker(tailColour, 0.5));
    cairo_set_line_width(cr, width + line * 2);
    // The same curve is needed for the strokes that follow, so each of them has to keep the path.
    cairo_stroke_preserve(cr);
    source(cr, tailColour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    if (coat.pattern == Pattern::Tabby || coat.pattern == Pattern::Rainbow) {
        const double dashes[] = {4, 5};
        cairo_set_dash(cr, dashes, 2, 0);
        source(cr, rgb(coat.marks));
        cairo_set_line_width(cr, width * 0.9);
        cairo_stroke_preserve(cr);
        // The dash pattern stays on the context, and drawTail does not save it. Without this reset
        // the outlines of the body and head would come out dashed.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // The last stroke kept the path; the body's ellipse would be added to it and the tail's curve
    // filled with it.
    cairo_new_path(cr);
}

// Draws one ear for either side from one set of numbers. It is called before the head is painted,
// so the head covers the foot of the ear.
void drawEar(cairo_t* cr, const Coat& coat, bool left, double twitch, double line) {
    const double s = left ? -1 : 1;
    const double cx = 50;
    // Mirrors a distance from the middle line: X(25) is 75 for the right ear and 25 for the left,
    // so both ears keep the same shape.
    auto X = [&](double dx) { return cx + s * dx; };
    const Colour base = coat.pattern == Pattern::Points ? rgb(coat.marks) : rgb(coat.base);
    const Colour inner = rgb(0xf4a8b0);
    // At full twitch the tip moves 4 units outwards and 4 down, as t is added to both coordinates;
    // the foot of the ear does not move.
    const double t = left ? 0 : twitch * 4;
    cairo_new_path(cr);
    switch (coat.ears) {
        case Ears::Pointy:
            cairo_move_to(cr, X(25), 36);
            cairo_line_to(cr, X(22 + t), 10 + t);
            cairo_line_to(cr, X(6), 25);
            cairo_close_path(cr);
            fillLine(cr, base, line);
            cairo_move_to(cr, X(21), 30);
            cairo_line_to(cr, X(21 + t), 16 + t);
            cairo_line_to(cr, X(11), 26);
            cairo_close_path(cr);
            fillLine(cr, inner, 0);
            break;
        case Ears::Tall:
            cairo_move_to(cr, X(25), 36);
            cairo_line_to(cr, X(24 + t), 2 + t);
            cairo_line_to(cr, X(9), 25);
            cairo_close_path(cr);
            fillLine(cr, base, line);
            cairo_move_to(cr, X(22), 31);
            cairo_line_to(cr, X(22 + t), 10 + t);
            cairo_line_to(cr, X(13), 26);
            cairo_close_path(cr);
            fillLine(cr, inner, 0);
            break;
        case Ears::Round:
            ellipse(cr, X(19 + t / 2), 24 + t / 2, 9, 9);
            fillLine(cr, base, line);
            ellipse(cr, X(19 + t / 2), 25 + t / 2, 5, 5);
            fillLine(cr, inner, 0);
            break;
        // The folded ear has no pink inner part. Its flap is 12 percent darker than the coat
        // instead.
        case Ears::Fold:
            cairo_move_to(cr, X(27), 29);
            cairo_curve_to(cr, X(26), 16, X(14), 16, X(10), 22);
            cairo_line_to(cr, X(19 + t), 30 + t);
            cairo_close_path(cr);
            fillLine(cr, darker(base, 0.12), line);
            break;
    }
}

// Open eyes are built up from discs, each covering the middle of the one before: white, iris,
// upright pupil, highlight. Closed and happy eyes are a single curved line.
void drawEye(cairo_t* cr, double cx, double cy, const Coat& coat, Eyes eyes, double size,
             bool left) {
    const Colour ink = rgb(0x2a2020);
    cairo_new_path(cr);
    switch (eyes) {
        case Eyes::Open:
        case Eyes::Wide: {
            // Wide is the open eye made larger, on top of size: a kitten's wide eye has a half
            // width of 4.6 * 1.2 * 1.2, about 6.6 units, against 4.6 for a grown cat's open one.
            const double k = eyes == Eyes::Wide ? 1.2 : 1.0;
            ellipse(cr, cx, cy, 4.6 * size * k, 5.6 * size * k);
            fillLine(cr, rgb(0xffffff), 0.8);
            ellipse(cr, cx, cy + 0.4, 3.8 * size * k, 4.8 * size * k);
            fillLine(cr, rgb(coat.eyes), 0);
            ellipse(cr, cx, cy + 0.4, 1.6 * size * k, 3.8 * size * k);
            fillLine(cr, ink, 0);
            // The highlight lies towards the upper right in both eyes, so the light seems to come
            // from one side. It grows with size but not with Wide.
            ellipse(cr, cx + (left ? 1.3 : 1.3) * size, cy - 1.8 * size, 1.3 * size, 1.3 * size);
            fillLine(cr, rgb(0xffffff), 0);
            break;
        }
        // The control points lie below the ends here, so the line sags like a lowered lid; for
        // Happy they lie above, and it arches.
        case Eyes::Closed:
            cairo_move_to(cr, cx - 4.5 * size, cy + 1);
            cairo_curve_to(cr, cx - 2, cy + 3.5, cx + 2, cy + 3.5, cx + 4.5 * size, cy + 1);
            strokeLine(cr, ink, 1.6);
            break;
        case Eyes::Happy:
            cairo_move_to(cr, cx - 4.5 * size, cy + 2);
            cairo_curve_to(cr, cx - 2, cy - 3, cx + 2, cy - 3, cx + 4.5 * size, cy + 2);
            strokeLine(cr, ink, 1.8);
            break;
    }
}

// Runs inside the head's transform of drawCatFigure, so everything here tilts and drops with the
// head. The numbers are head units, where the top of the skull is at y = 19.
void drawExtra(cairo_t* cr, const Coat& coat, double line) {
    switch (coat.extra) {
        // These have nothing on top of the head: the cheeks and the collar with its bell are
        // painted by drawCatFigure, which knows what they must cover.
        case Extra::None:
        case Extra::Blush:
        case Extra::Bell:
            break;
        case Extra::Leaf: {
            cairo_move_to(cr, 50, 22);
            cairo_curve_to(cr, 50, 16, 51, 12, 52, 9);
            strokeLine(cr, rgb(0x3a8a30), 2);
            cairo_move_to(cr, 52, 10);
            cairo_curve_to(cr, 56, 2, 66, 3, 68, 6);
            cairo_curve_to(cr, 64, 12, 56, 13, 52, 10);
            fillLine(cr, rgb(0x6cc050), line * 0.8);
            cairo_move_to(cr, 51, 11);
            cairo_curve_to(cr, 46, 4, 38, 5, 36, 8);
            cairo_curve_to(cr, 40, 13, 47, 14, 51, 11);
            fillLine(cr, rgb(0x8ad068), line * 0.8);
            break;
        }
        // Two triangles that meet at (70, 20) go into one path and are painted together; the small
        // disc then covers the point where they touch.
        case Extra::Ribbon:
            cairo_move_to(cr, 70, 20);
            cairo_line_to(cr, 80, 12);
            cairo_line_to(cr, 82, 26);
            cairo_close_path(cr);
            cairo_move_to(cr, 70, 20);
            cairo_line_to(cr, 60, 12);
            cairo_line_to(cr, 60, 26);
            cairo_close_path(cr);
            fillLine(cr, rgb(coat.marks), line * 0.8);
            ellipse(cr, 70, 20, 3, 3);
            fillLine(cr, darker(rgb(coat.marks), 0.2), 0);
            break;
        case Extra::Crown:
            cairo_move_to(cr, 38, 24);
            cairo_line_to(cr, 36, 8);
            cairo_line_to(cr, 44, 15);
            cairo_line_to(cr, 50, 4);
            cairo_line_to(cr, 56, 15);
            cairo_line_to(cr, 64, 8);
            cairo_line_to(cr, 62, 24);
            cairo_close_path(cr);
            fillLine(cr, rgb(0xf8d030), line);
            ellipse(cr, 50, 18, 2.4, 2.4);
            fillLine(cr, rgb(0xe04060), 0);
            break;
        case Extra::Horn:
            cairo_move_to(cr, 45, 24);
            cairo_line_to(cr, 50, 2);
            cairo_line_to(cr, 55, 24);
            cairo_close_path(cr);
            fillLine(cr, rgb(0xfff0a0), line);
            break;
        // Only stroked, so that the ring stays open. drawCatFigure calls this case before the ears
        // and the head, which therefore overlap it.
        case Extra::Halo:
            ellipse(cr, 50, 6, 16, 4.5);
            source(cr, rgb(0xf8d840));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case Extra::Star:
            starPath(cr, 50, 30, 5);
            fillLine(cr, rgb(0xfff080), 0);
            break;
    }
}

// Puts the whole cat together from back to front: tail, body with its pattern, chest, paws, head
// with ears, face and extras. Body and head each have their own transform, so the head can tilt or
// drop without moving the paws. The caller has already set the scale from units to pixels.
void drawCatFigure(cairo_t* cr, const Coat& coat, const Pose& pose) {
    const double line = 1.6;
    const Colour base = rgb(coat.base);
    const Colour marks = rgb(coat.marks);
    // Tuxedo and Socks cats wear their marks colour on the chest; the others get a paler shade of
    // the coat.
    const Colour light = coat.pattern == Pattern::Tuxedo || coat.pattern == Pattern::Socks
                             ? marks
                             : lighter(base, 0.45);
    const double bodyScale = pose.kitten ? 0.82 : 1.0;

    // Comes before the body, which covers the tail's root, and outside the body's scaling, so a
    // kitten's tail has full size.
    if (pose.tail)
        drawTail(cr, coat, pose, line);

    // Body
    cairo_save(cr);
    // Scales about (50, 96), the ground between the paws, so that a kitten shrinks towards the
    // floor and not towards the corner. The top of the body, at y = 55, moves to 96 - 41 * 0.82,
    // about 62.4, while a point at y = 96 stays put.
    cairo_translate(cr, 50, 96);
    cairo_scale(cr, bodyScale, bodyScale);
    cairo_translate(cr, -50, -96);
    ellipse(cr, 50, 76, 25, 21);
    fillLine(cr, base, line);
    cairo_save(cr);
    // fillLine has used up the first ellipse, so the same outline is built again as the clip. Both
    // calls must keep the same numbers, or the pattern would leave the body or stop short of its
    // edge.
    ellipse(cr, 50, 76, 25, 21);
    cairo_clip(cr);
    switch (coat.pattern) {
        case Pattern::Tabby:
            // The stripes come in mirrored pairs, x and 100 - x, nine units apart. All six go into
            // the path before the one stroke after the loop.
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, 26, 66 + i * 9);
                cairo_curve_to(cr, 32, 64 + i * 9, 34, 70 + i * 9, 38, 70 + i * 9);
                cairo_move_to(cr, 74, 66 + i * 9);
                cairo_curve_to(cr, 68, 64 + i * 9, 66, 70 + i * 9, 62, 70 + i * 9);
            }
            strokeLine(cr, marks, 3);
            break;
        case Pattern::Patches:
            ellipse(cr, 64, 70, 12, 10);
            ellipse(cr, 34, 88, 9, 7);
            source(cr, marks);
            cairo_fill(cr);
            break;
        case Pattern::Spots:
            for (auto [sx, sy] :
                 {std::pair{34.0, 70.0}, {62.0, 66.0}, {68.0, 84.0}, {40.0, 88.0}}) {
                ellipse(cr, sx, sy, 4, 3.5);
            }
            source(cr, marks);
            cairo_fill(cr);
            break;
        case Pattern::Rainbow: {
            const uint32_t bands[] = {0xff7070, 0xffb050, 0xf8e060, 0x80d070, 0x70b0f0, 0xb080e0};
            // Six bands of 7 units run from y = 58 to 100 and so pass the lower end of the body at
            // 97; the clip cuts them to its shape. Each is filled at once because each has its own
            // colour.
            for (int i = 0; i < 6; ++i) {
                cairo_rectangle(cr, 20, 58 + i * 7, 60, 7);
                source(cr, withAlpha(rgb(bands[i]), 0.85));
                cairo_fill(cr);
            }
            break;
        }
        // The centre lies below the body, so only the upper part of this ellipse falls inside the
        // clip and darkens the cat's foot.
        case Pattern::Points:
            ellipse(cr, 50, 98, 30, 8);
            source(cr, marks);
            cairo_fill(cr);
            break;
        // Plain has no pattern at all; Socks and Tuxedo show theirs on the chest, the paws and the
        // face instead.
        default:
            break;
    }
    // The chest: lighter fur, or the white bib of a tuxedo or socks cat.
    ellipse(cr, 50, 74, 11, 14);
    source(cr, withAlpha(light, 0.9));
    cairo_fill(cr);
    // Ends the clip before the paws are drawn, since they reach past the edge of the body.
    cairo_restore(cr);

    // Paws: the left one on the ground, the right one down or raised in a wave.
    const Colour pawColour = coat.pattern == Pattern::Socks || coat.pattern == Pattern::Tuxedo
                                 ? marks
                             : coat.pattern == Pattern::Points ? marks
                                                               : lighter(base, 0.15);
    ellipse(cr, 40, 95, 8, 5);
    fillLine(cr, pawColour, line);
    if (pose.paw > 0) {
        // Turns the pose into a height: 0.55 puts the paw at 74.2, 0.6 at 72.4 and 1 at 58, which
        // is beside the chin.
        const double py = 94 - pose.paw * 36;
        cairo_move_to(cr, 62, 80);
        cairo_line_to(cr, 70, py + 4);
        // The arm gets its outline as the tail does, from a dark stroke of 11.5 under a
        // coat-coloured one of 8.5, which leaves 1.5 units on each side. strokeLine clears the
        // path, so the same line is built twice.
        strokeLine(cr, darker(base, 0.5), 11.5);
        cairo_move_to(cr, 62, 80);
        cairo_line_to(cr, 70, py + 4);
        strokeLine(cr, base, 8.5);
        // The paw comes after the arm and hides its round end.
        ellipse(cr, 71, py, 7, 6.5);
        fillLine(cr, pawColour, line);
        ellipse(cr, 71, py + 1, 2.8, 2.2);
        fillLine(cr, rgb(0xf4a8b0), 0);
    } else {
        ellipse(cr, 60, 95, 8, 5);
        fillLine(cr, pawColour, line);
    }
    // Leaves the body's scaling; the head sets up its own from the caller's units.
    cairo_restore(cr);

    // Head
    cairo_save(cr);
    const double headScale = pose.kitten ? 1.1 : 1.0;
    // The head turns and grows about the neck at (50, 58). A point is first moved so that the neck
    // is the origin, then scaled, turned and put back, with headDrop added. Turning about the
    // origin instead would swing the head off the body.
    cairo_translate(cr, 50, 58 + pose.headDrop);
    cairo_rotate(cr, pose.headTilt * PI / 180);
    cairo_scale(cr, headScale, headScale);
    cairo_translate(cr, -50, -58);
    // The halo goes behind the ears and the head; every other extra is drawn last, on top of them.
    if (coat.extra == Extra::Halo)
        drawExtra(cr, coat, line);
    drawEar(cr, coat, true, 0, line);
    drawEar(cr, coat, false, pose.earTwitch, line);
    ellipse(cr, 50, 42, 28, 23);
    fillLine(cr, base, line);
    cairo_save(cr);
    // As with the body, the ellipse is built a second time to keep the pattern inside the head.
    ellipse(cr, 50, 42, 28, 23);
    cairo_clip(cr);
    switch (coat.pattern) {
        // Three short stripes on the forehead and one on each cheek, as five separate segments
        // under one stroke.
        case Pattern::Tabby:
            cairo_move_to(cr, 50, 21);
            cairo_line_to(cr, 50, 29);
            cairo_move_to(cr, 43, 22);
            cairo_line_to(cr, 44, 29);
            cairo_move_to(cr, 57, 22);
            cairo_line_to(cr, 56, 29);
            cairo_move_to(cr, 22, 42);
            cairo_line_to(cr, 29, 43);
            cairo_move_to(cr, 78, 42);
            cairo_line_to(cr, 71, 43);
            strokeLine(cr, marks, 2.6);
            break;
        case Pattern::Patches:
            ellipse(cr, 62, 32, 13, 11);
            source(cr, marks);
            cairo_fill(cr);
            break;
        case Pattern::Spots:
            ellipse(cr, 36, 28, 4, 3.4);
            ellipse(cr, 64, 26, 3.4, 3);
            source(cr, marks);
            cairo_fill(cr);
            break;
        // Both have a coloured muzzle. It is solid on Tuxedo cats and on kittens; on a grown
        // Points cat it is 55 percent, so the coat shows through.
        case Pattern::Points:
        case Pattern::Tuxedo:
            ellipse(cr, 50, 56, 14, 11);
            source(cr,
                   pose.kitten || coat.pattern == Pattern::Tuxedo ? marks : withAlpha(marks, 0.55));
            cairo_fill(cr);
            break;
        // Smaller than the muzzle of the case above, and always in the solid marks colour.
        case Pattern::Socks:
            ellipse(cr, 50, 58, 12, 9);
            source(cr, marks);
            cairo_fill(cr);
            break;
        case Pattern::Rainbow:
            cairo_move_to(cr, 34, 24);
            cairo_curve_to(cr, 40, 14, 60, 14, 66, 24);
            strokeLine(cr, rgb(0xff8080), 3);
            break;
        case Pattern::Plain:
            break;
    }
    cairo_restore(cr);
    // Muzzle and face
    const double eyeSize = pose.kitten ? 1.2 : 1.0;
    // The eyes follow the pattern, so a patch never hides them. Their centres lie 11 units to each
    // side of the middle.
    drawEye(cr, 39, 42, coat, pose.eyes, eyeSize, true);
    drawEye(cr, 61, 42, coat, pose.eyes, eyeSize, false);
    if (coat.extra == Extra::Blush || pose.kitten) {
        ellipse(cr, 31, 51, 5, 3);
        ellipse(cr, 69, 51, 5, 3);
        source(cr, withAlpha(rgb(0xf08090), 0.45));
        cairo_fill(cr);
    }
    // The nose must come after the coloured muzzle, which covers the same place.
    cairo_move_to(cr, 47, 49);
    cairo_line_to(cr, 53, 49);
    cairo_line_to(cr, 50, 52.5);
    cairo_close_path(cr);
    fillLine(cr, rgb(0xf08a98), 0.6);
    const Colour ink = rgb(0x3a2a2a);
    // The open mouth is a filled oval; the closed one is two small curves that meet under the
    // nose.
    if (pose.mouthOpen) {
        ellipse(cr, 50, 56.5, 3.4, 3);
        fillLine(cr, rgb(0xc04050), 0.8);
    } else {
        cairo_move_to(cr, 44.5, 54);
        cairo_curve_to(cr, 46, 56.5, 49, 56.5, 50, 53);
        cairo_curve_to(cr, 51, 56.5, 54, 56.5, 55.5, 54);
        strokeLine(cr, ink, 1.2);
    }
    // Whiskers
    for (int i = -1; i <= 1; ++i) {
        // Three whiskers on each side, which start 2.2 units apart and end 5 apart, so they fan
        // out. All six share the stroke after the loop.
        cairo_move_to(cr, 36, 51 + i * 2.2);
        cairo_line_to(cr, 17, 48 + i * 5);
        cairo_move_to(cr, 64, 51 + i * 2.2);
        cairo_line_to(cr, 83, 48 + i * 5);
    }
    // Chooses whiskers that stand out from the coat. The channels add up to 3 for white: Sesame,
    // 0x34343c, gives 164/255 = 0.64 and gets light whiskers, while Tabby, 0xd89a5a, gives 460/255
    // = 1.8 and gets brown ones.
    const bool darkCoat = base.r + base.g + base.b < 1.2;
    strokeLine(cr, darkCoat ? rgb(0xe8e8e8, 0.9) : rgb(0x5a4a44, 0.8), 0.9);
    // The collar is drawn within the head's transform, at the chin, so it moves along when the
    // head tilts.
    if (coat.extra == Extra::Bell) {
        cairo_move_to(cr, 34, 63);
        cairo_curve_to(cr, 42, 68, 58, 68, 66, 63);
        strokeLine(cr, rgb(0xd84040), 3.2);
        ellipse(cr, 50, 68, 4, 4);
        fillLine(cr, rgb(0xf8d030), 0.8);
    }
    // Last, so that leaf, ribbon, crown, horn and star lie over the ears and the pattern. The test
    // keeps the halo from being painted a second time.
    if (coat.extra != Extra::Halo)
        drawExtra(cr, coat, line);
    cairo_restore(cr);
}

// How the frame (phase letter and number) moves the cat.
Pose poseFor(char phase, int frame, bool kitten) {
    Pose pose;
    pose.kitten = kitten;
    // Phases a, b and c repeat every six frames: frames 1 to 6 give steps 0 to 5, and frame 7
    // gives 0 again. Step 0 is the resting pose, for which no branch below changes anything.
    const int step = (frame - 1) % 6;
    // Gives each frame its own place of the tail within -1..1 without any table: frame 1 gives
    // sin(1.3) = 0.96, a swing of about 7.7 units. Phase r replaces it further down.
    pose.tailSwing = std::sin(frame * 1.3);
    switch (phase) {
        case 'a':
        case 'b':
            // Two blinks in each run of six, at frames 2 and 5.
            if (step == 1 || step == 4)
                pose.eyes = Eyes::Closed;
            if (step == 2)
                pose.earTwitch = 1;
            // The head tilts twice as far in phase b, where more of the cat is out of the soil
            // than in a.
            if (step == 3)
                pose.headTilt = phase == 'b' ? 8 : 4;
            if (step == 5)
                pose.headTilt = -6;
            break;
        case 'c':
            if (step == 1)
                pose.eyes = Eyes::Closed;
            // The wave is spread over three frames: half up at frame 3, fully up with happy eyes
            // at 4, half up again at 5.
            if (step == 2)
                pose.paw = 0.6;
            if (step == 3) {
                pose.paw = 1;
                pose.eyes = Eyes::Happy;
            }
            if (step == 4)
                pose.paw = 0.6;
            if (step == 5)
                pose.headTilt = -7;
            break;
        case 'd':
            pose.eyes = Eyes::Wide;
            break;
        case 'e':
            // Odd frames bend the head down with closed eyes, even ones lift it with the mouth
            // open. The open mouth is also what makes paintCat draw the crumbs.
            pose.headDrop = frame % 2 == 1 ? 10 : 3;
            pose.eyes = frame % 2 == 1 ? Eyes::Closed : Eyes::Happy;
            pose.mouthOpen = frame % 2 == 0;
            break;
        case 'w':  // the beckoning wave
            pose.paw = frame % 2 == 0 ? 1.0 : 0.55;
            pose.eyes = Eyes::Happy;
            break;
        case 'r':  // a run of kitten frames
            // Head and tail swap sides on every frame, so any even number of frames loops without
            // a jump.
            pose.headTilt = (frame % 2 == 0 ? 6 : -6);
            pose.tailSwing = frame % 2 == 0 ? 1 : -1;
            if (frame == 3)
                pose.eyes = Eyes::Happy;
            break;
        // Covers the sitting phase s and each letter that has no case of its own: a still cat that
        // blinks on frame 2.
        default:
            if (frame == 2)
                pose.eyes = Eyes::Closed;
            break;
    }
    return pose;
}

// Draws a mound in the given box, with its flat foot at y + h and its crest at y. It is shared by
// the cat in the soil and the planted mound.
void soilHeap(cairo_t* cr, double x, double y, double w, double h) {
    // Starts from an empty path, so the mound does not depend on what was drawn before.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_curve_to(cr, x + w * 0.05, y + h * 0.1, x + w * 0.25, y, x + w * 0.5, y);
    cairo_curve_to(cr, x + w * 0.75, y, x + w * 0.95, y + h * 0.1, x + w, y + h);
    cairo_close_path(cr);
    // The line grows with the heap but never gets thinner than 1: a height of 50 gives 5, and one
    // of 6 still gives 1.
    fillLine(cr, rgb(0x8a5a34), std::max(1.0, h / 10));
    // The seed comes from the size alone, so heaps of one size have their clods in the same
    // places. The clods thus stay still while an animated cat changes above them.
    Dice dice(static_cast<uint32_t>(w * 7 + h));
    for (int i = 0; i < 6; ++i) {
        ellipse(cr, x + w * dice.range(0.2, 0.8), y + h * dice.range(0.35, 0.8), w * 0.025,
                h * 0.07);
    }
    source(cr, rgb(0x6a4024));
    cairo_fill(cr);
}

// "cat:ID:PHASE:FRAME" — phases a, b, c rise out of the soil, d sinks back into it, e eats
// from a bowl, s sits, w beckons, r runs.
void paintCat(cairo_t* cr, const std::vector<std::string>& args, double w, double h, bool kitten) {
    // Without an id this is cat 1, not the mystery seed of row 0. An id outside the table throws
    // before anything is painted.
    const Coat& coat = coatOf(number(args, 1, 1));
    const std::string phaseText = word(args, 2, "s");
    // Only the first letter counts, so "c" and "cat" mean the same phase. Reading it is sound
    // because word falls back to "s" and never returns an empty text here.
    const char phase = phaseText[0];
    const int frame = number(args, 3, 1);
    Pose pose = poseFor(phase, frame, kitten);

    // Stays 0 for a cat that is to be seen whole. Phase a hides all below y = 50 and phase b all
    // below 68. Phase d begins whole at frame 1, and its frames 2 to 5 put the line at 76, 56, 36
    // and 16, so the cat sinks by 20 units a frame.
    double soilUnits = 0;  // the unit height at which the soil line crosses the cat
    if (phase == 'a')
        soilUnits = 50;
    if (phase == 'b')
        soilUnits = 68;
    // The grown cat (phase c) is whole: the house shows the same picture, and in the garden
    // it sits on the plot's hole. Sinking back (d) goes under the soil again.
    if (phase == 'd' && frame > 1)
        soilUnits = 96 - (frame - 1) * 20;

    if (soilUnits > 0) {
        // The tail hangs beside the body at the right and would otherwise show outside the hole.
        pose.tail = false;
        const double soilTop = h * 0.80;
        const double top = h * 0.05;
        // A sinking cat keeps the size it had standing.
        double s = (soilTop - top) / ((phase == 'd' ? 96 : soilUnits) - 2);
        // The scale so far fits the visible part into the height from 5 to 80 percent of the box;
        // this limits it to the width of the heap, taking the cat as 58 units wide. In a box of
        // 100 x 100 phase a would get 75 / 48 = 1.56 and is held at 84 / 58 = 1.45.
        s = std::min(s, w * 0.84 / 58);
        cairo_save(cr);
        // Cuts the cat off slightly below the soil line. The 4 percent to spare lie behind the
        // heap, so no gap can open between the two.
        cairo_rectangle(cr, 0, 0, w, soilTop + h * 0.04);
        cairo_clip(cr);
        // Places the unit height soilUnits exactly on soilTop: after the scaling such a point lies
        // at soilTop - soilUnits * s + soilUnits * s.
        cairo_translate(cr, w / 2 - 50 * s, soilTop - soilUnits * s);
        cairo_scale(cr, s, s);
        drawCatFigure(cr, coat, pose);
        cairo_restore(cr);
        // Painted after the restore, since the clip would cut the heap, and after the cat, so that
        // it covers the cut edge.
        soilHeap(cr, w * 0.08, soilTop, w * 0.84, h * 0.18);
        return;
    }
    // The whole cat: 104 units go into the shorter side, centred across, with unit 98 on the
    // bottom edge. In a box of 104 x 104 the scale is 1, the shift is (2, 6), and the ground at 96
    // comes out at y = 102.
    const double s = std::min(w, h) / 104;
    cairo_save(cr);
    cairo_translate(cr, (w - 100 * s) / 2, h - 98 * s);
    cairo_scale(cr, s, s);
    drawCatFigure(cr, coat, pose);
    // Still inside the cat's scale, so the bowl is given in cat units and grows along with the
    // cat.
    if (phase == 'e') {
        // The bowl in front of the paws.
        cairo_move_to(cr, 24, 86);
        cairo_line_to(cr, 76, 86);
        cairo_curve_to(cr, 74, 100, 26, 100, 24, 86);
        cairo_close_path(cr);
        fillLine(cr, rgb(0xf0f4f8), 1.4);
        ellipse(cr, 50, 86, 24, 4);
        fillLine(cr, rgb(0xc89058), 0.8);
        if (pose.mouthOpen) {
            for (int i = 0; i < 3; ++i) {
                // The crumbs lie at x = 30, 50 and 70, the middle one 4 units higher. They appear
                // only on the frames on which the head is up.
                ellipse(cr, 30 + i * 20, 74 - i % 2 * 4, 1.6, 1.6);
            }
            source(cr, rgb(0xc89058));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// A kitten in a balloon, as the encyclopedia shows it.
void paintBalloon(cairo_t* cr, const std::vector<std::string>& args, double w, double h) {
    // Looking up the coat also checks the id before anything is painted. The tint is the marks
    // colour brought 60 percent of the way to white.
    const Colour tint = lighter(rgb(coatOf(number(args, 1, 1)).marks), 0.6);
    ellipse(cr, w / 2, h * 0.46, w * 0.44, h * 0.42);
    fillLine(cr, withAlpha(tint, 0.85), 2);
    ellipse(cr, w * 0.36, h * 0.26, w * 0.08, h * 0.06);
    source(cr, rgb(0xffffff, 0.7));
    cairo_fill(cr);
    cairo_save(cr);
    // Gives the kitten a box of its own in the middle of the balloon. paintCat knows only its w
    // and h, so it fits itself in as if that were the whole picture.
    cairo_translate(cr, w * 0.2, h * 0.18);
    // Builds the argument list that paintFigure would have made from "kitten:ID:s:1", with the id
    // passed on as text.
    paintCat(cr, {"kitten", args.size() > 1 ? args[1] : "1", "s", "1"}, w * 0.6, h * 0.6, true);
    cairo_restore(cr);
    cairo_move_to(cr, w / 2, h * 0.88);
    cairo_line_to(cr, w / 2 - 3, h * 0.95);
    cairo_line_to(cr, w / 2 + 3, h * 0.95);
    cairo_close_path(cr);
    fillLine(cr, tint, 1);
}

// ---------------------------------------------------------------------------------------
// Friends: the visiting animals, one kind per row of the friend table.

enum class Head { Bird, Long, Round, Frog, Pointy, Floppy, Tufts, Fluffy, None };

// The build and colours of a friend. The flags switch on parts shared by several animals; what
// belongs to a single one is decided in drawAnimal by its id.
struct Animal {
    uint32_t base, belly, accent;
    // Chooses the ears and more: for the frog also the place of the eyes and the mouth, and for
    // Bird and Tufts the bird's body with wings.
    Head ears;
    bool beak, mask, spikes, bushyTail, stripedTail;
};

// The row number is the friend's id. drawAnimal asks for many of these numbers directly, such as
// 10 for the fox or 12 for the panda, so rows must not be moved; new ones go at the end.
const Animal ANIMALS[] = {
    /* 0 */ {0xc0a080, 0xf0e0c8, 0x6a4a30, Head::Round, false, false, false, false, false},
    /* 1 sparrow */ {0xa8744a, 0xf4e4cc, 0x5a3a22, Head::Bird, true, false, false, false, false},
    /* 2 rabbit */ {0xfafafa, 0xffffff, 0xf4a8b8, Head::Long, false, false, false, false, false},
    /* 3 hamster */ {0xf0b870, 0xfff4e4, 0xf4a8b8, Head::Round, false, false, false, false, false},
    /* 4 frog */ {0x6cc050, 0xd8f0b0, 0x3a7a30, Head::Frog, false, false, false, false, false},
    /* 5 squirrel */ {0xc07038, 0xf4dcc0, 0x7a4018, Head::Pointy, false, false, false, true, false},
    /* 6 hedgehog */ {0xe8d0b0, 0xf8ecd8, 0x7a5838, Head::Round, false, false, true, false, false},
    /* 7 duckling */ {0xf8e050, 0xfff4a0, 0xf09030, Head::Bird, true, false, false, false, false},
    /* 8 puppy */ {0xe8c898, 0xfff4e4, 0x9a6a40, Head::Floppy, false, false, false, false, false},
    /* 9 raccoon dog */
    {0xa08060, 0xe8dcc8, 0x403028, Head::Round, false, true, false, true, false},
    /* 10 fox */ {0xf08838, 0xffffff, 0x4a2a18, Head::Pointy, false, false, false, true, false},
    /* 11 owl */ {0x9a7048, 0xf0dcb8, 0xf0c030, Head::Tufts, true, false, false, false, false},
    /* 12 panda */ {0xffffff, 0xffffff, 0x202024, Head::Round, false, true, false, false, false},
    /* 13 penguin */ {0x303848, 0xffffff, 0xf09030, Head::None, true, false, false, false, false},
    /* 14 koala */ {0x9aa0a8, 0xe8ecf0, 0x3a3a40, Head::Fluffy, false, false, false, false, false},
    /* 15 alpaca */ {0xfaf0dc, 0xffffff, 0xa08060, Head::Long, false, false, false, false, false},
    /* 16 red panda */ {0xd05a28, 0xfff0e0, 0x5a2010, Head::Pointy, false, true, false, true, true},
};

// Draws a friend in 100 units, feet near y = 95. Frame 2 is a hop, 3 a blink, and 4 a small hop
// with a wave; any other frame stands still. pop forces the wave.
void drawAnimal(cairo_t* cr, int id, int frame, bool pop) {
    // The limit comes from the table's size, so a new row is accepted without a change here.
    if (id < 0 || id >= int(sizeof(ANIMALS) / sizeof(ANIMALS[0])))
        throw std::invalid_argument("no friend " + std::to_string(id));
    const Animal& a = ANIMALS[id];
    const Colour base = rgb(a.base);
    const Colour belly = rgb(a.belly);
    const Colour accent = rgb(a.accent);
    const double line = 1.6;
    const double hop = frame == 2 ? -6 : frame == 4 ? -3 : 0;
    const bool blink = frame == 3;
    const bool wave = frame == 4 || pop;
    // The penguin has no ears or tufts that would mark it as a bird, so it is named by its id.
    const bool isBird = a.ears == Head::Bird || a.ears == Head::Tufts || id == 13;

    cairo_save(cr);
    cairo_translate(cr, 0, hop);
    // Shadow
    cairo_save(cr);
    // Takes the hop back for the shadow, which has to stay on the ground while the animal rises. A
    // hop of -6 also narrows its half width from 26 to 23.
    cairo_translate(cr, 0, -hop);
    ellipse(cr, 50, 97, 26 + hop / 2, 3.5);
    source(cr, rgb(0x000000, 0.16));
    cairo_fill(cr);
    cairo_restore(cr);
    // Tail
    if (a.bushyTail) {
        cairo_move_to(cr, 66, 90);
        cairo_curve_to(cr, 96, 92, 100, 60, 84, 44);
        cairo_curve_to(cr, 92, 64, 80, 74, 66, 78);
        cairo_close_path(cr);
        fillLine(cr, base, line);
        // A coloured tip for two kinds of tail: dark where the row says striped, and the white
        // belly colour for the fox.
        if (a.stripedTail || id == 10) {
            cairo_move_to(cr, 84, 44);
            cairo_curve_to(cr, 90, 50, 92, 54, 92, 58);
            strokeLine(cr, a.stripedTail ? rgb(0x5a2010) : belly, 5);
        }
    }
    if (a.spikes) {
        for (int i = 0; i < 11; ++i) {
            // Eleven spikes from 1.05 to 1.95 times PI, which is the upper half of a ring, as y
            // grows downwards. They come before the body and the head, which are painted over
            // them.
            const double ang = PI * (1.05 + i * 0.09);
            cairo_move_to(cr, 50 + std::cos(ang) * 24, 62 + std::sin(ang) * 26);
            cairo_line_to(cr, 50 + std::cos(ang + 0.05) * 40, 62 + std::sin(ang + 0.05) * 42);
            cairo_line_to(cr, 50 + std::cos(ang + 0.18) * 24, 62 + std::sin(ang + 0.18) * 26);
            cairo_close_path(cr);
        }
        fillLine(cr, rgb(0x7a5838), line);
    }
    // Body
    ellipse(cr, 50, 76, isBird ? 27 : 24, 21);
    fillLine(cr, base, line);
    ellipse(cr, 50, 80, isBird ? 17 : 14, 14);
    fillLine(cr, belly, 0);
    // Feet
    if (isBird) {
        // Both feet go into one path and are painted together after the loop.
        for (double fx : {42.0, 58.0}) {
            cairo_move_to(cr, fx - 5, 97);
            cairo_line_to(cr, fx, 93);
            cairo_line_to(cr, fx + 5, 97);
            cairo_close_path(cr);
        }
        fillLine(cr, rgb(0xf09030), 1);
        // Wings
        cairo_save(cr);
        // Moves the origin to the shoulder so that the wing turns there. Only this wing waves; the
        // other is drawn without any rotation.
        cairo_translate(cr, 26, 72);
        cairo_rotate(cr, wave ? -0.9 : 0.2);
        ellipse(cr, 0, 6, 7, 14);
        fillLine(cr, darker(base, 0.15), line);
        cairo_restore(cr);
        ellipse(cr, 74, 78, 7, 14);
        fillLine(cr, darker(base, 0.15), line);
    } else {
        ellipse(cr, 40, 95, 8, 4.5);
        ellipse(cr, 60, 95, 8, 4.5);
        fillLine(cr, a.mask && id == 12 ? accent : darker(base, 0.08), line);
        // Waving lifts the arm on the right of the picture from 74 to 52, beside the cheek.
        const double armY = wave ? 52 : 74;
        ellipse(cr, 72, armY, 6, 8);
        fillLine(cr, id == 12 ? accent : base, line);
        ellipse(cr, 28, 74, 6, 8);
        fillLine(cr, id == 12 ? accent : base, line);
    }
    // Ears
    switch (a.ears) {
        // The alpaca, id 15, shares this case with the rabbit but has shorter ears: a half height
        // of 10 against 17.
        case Head::Long:
            for (double s : {-1.0, 1.0}) {
                ellipse(cr, 50 + s * 11, id == 15 ? 20 : 10, 6, id == 15 ? 10 : 17);
                fillLine(cr, base, line);
                ellipse(cr, 50 + s * 11, id == 15 ? 21 : 11, 3, id == 15 ? 6 : 12);
                fillLine(cr, rgb(0xf4b0c0), 0);
            }
            break;
        // One shape in two sizes, with a radius of 12 for Fluffy and 8 for Round. Panda and
        // raccoon dog have these ears in their accent colour.
        case Head::Round:
        case Head::Fluffy:
            for (double s : {-1.0, 1.0}) {
                const double r = a.ears == Head::Fluffy ? 12 : 8;
                ellipse(cr, 50 + s * 20, 24, r, r);
                fillLine(cr, id == 12 || id == 9 ? accent : base, line);
                ellipse(cr, 50 + s * 20, 25, r * 0.55, r * 0.55);
                fillLine(cr, id == 12 ? accent : lighter(accent, 0.5), 0);
            }
            break;
        case Head::Pointy:
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 50 + s * 8, 26);
                cairo_line_to(cr, 50 + s * 24, 6);
                cairo_line_to(cr, 50 + s * 27, 32);
                cairo_close_path(cr);
                fillLine(cr, base, line);
                cairo_move_to(cr, 50 + s * 13, 25);
                cairo_line_to(cr, 50 + s * 23, 12);
                cairo_line_to(cr, 50 + s * 24, 28);
                cairo_close_path(cr);
                fillLine(cr, id == 10 ? accent : belly, 0);
            }
            break;
        // Each ear turns about its own root at the side of the head. The head is painted
        // afterwards and covers the inner edge.
        case Head::Floppy:
            for (double s : {-1.0, 1.0}) {
                cairo_save(cr);
                cairo_translate(cr, 50 + s * 25, 34);
                cairo_rotate(cr, s * 0.3);
                ellipse(cr, 0, 8, 7, 14);
                fillLine(cr, accent, line);
                cairo_restore(cr);
            }
            break;
        case Head::Tufts:
            for (double s : {-1.0, 1.0}) {
                cairo_move_to(cr, 50 + s * 10, 24);
                cairo_line_to(cr, 50 + s * 26, 12);
                cairo_line_to(cr, 50 + s * 24, 32);
                cairo_close_path(cr);
                fillLine(cr, base, line);
            }
            break;
        // Only the bumps are drawn here. The eyes are put into them later, at the same distance of
        // 14 from the middle and the same height of 26, so both places must change together.
        case Head::Frog:
            for (double s : {-1.0, 1.0}) {
                ellipse(cr, 50 + s * 14, 26, 10, 10);
                fillLine(cr, base, line);
            }
            break;
        case Head::Bird:
        case Head::None:
            break;
    }
    // Head
    ellipse(cr, 50, 44, 26, 22);
    fillLine(cr, base, line);
    // The penguin's white face has to go over the dark head and under the eyes and the beak.
    if (id == 13) {
        ellipse(cr, 50, 50, 19, 14);
        fillLine(cr, belly, 0);
    }
    if (id == 16) {
        ellipse(cr, 37, 38, 6, 4);
        ellipse(cr, 63, 38, 6, 4);
        ellipse(cr, 50, 54, 12, 8);
        fillLine(cr, belly, 0);
    }
    // A pale muzzle for fox, squirrel, puppy, hamster and alpaca. The rows have no flag for it, so
    // a new animal that wants one must be added to this test.
    if (id == 10 || id == 5 || id == 8 || id == 3 || id == 15) {
        ellipse(cr, 50, 54, 14, 9);
        fillLine(cr, belly, 0);
    }
    // Dark patches round the eyes for the three masked animals. Each ellipse is turned inside its
    // own save and restore, but the path outlives these, so one fill paints both.
    if (a.mask) {
        for (double s : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, 50 + s * 11, 45);
            cairo_rotate(cr, s * -0.5);
            ellipse(cr, 0, 0, 8, 6);
            cairo_restore(cr);
        }
        source(cr, id == 16 ? rgb(0x8a3010) : accent);
        cairo_fill(cr);
    }
    if (id == 15) {
        // The alpaca's woolly crown.
        for (int i = 0; i < 5; ++i)
            ellipse(cr, 36 + i * 7, 25 - (i % 2) * 3, 6, 5);
        fillLine(cr, lighter(base, 0.5), 1);
    }
    // The owl's pale discs are painted first, so that its large eyes lie on top of them.
    if (id == 11) {
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, 50 + s * 10, 42, 9, 9);
            fillLine(cr, belly, 0);
        }
    }
    // Eyes
    const double eyeY = a.ears == Head::Frog ? 26 : 43;
    // The frog's eyes sit on its bumps, further out and higher; all the others have theirs at 10
    // units to each side.
    const double eyeX = a.ears == Head::Frog ? 14 : id == 11 ? 10 : 10;
    for (double s : {-1.0, 1.0}) {
        const double ex = 50 + s * eyeX;
        if (blink) {
            cairo_move_to(cr, ex - 3.5, eyeY + 1);
            cairo_curve_to(cr, ex - 1, eyeY + 3, ex + 1, eyeY + 3, ex + 3.5, eyeY + 1);
            strokeLine(cr, rgb(0x202020), 1.6);
        } else {
            const double r = id == 11 ? 5.5 : 3.6;
            // The owl gets a coloured ring of radius 5.5 under its pupil, which is round instead
            // of oval.
            if (id == 11) {
                ellipse(cr, ex, eyeY, r, r);
                fillLine(cr, accent, 0);
            }
            ellipse(cr, ex, eyeY, id == 11 ? 3 : 3, id == 11 ? 3 : 3.8);
            // On the dark patches of panda and red panda a dark eye would be lost, so they get a
            // white eye with a smaller pupil on it. The raccoon dog, id 9, keeps the plain dark
            // eye in spite of its mask.
            fillLine(cr, a.mask && id != 9 ? rgb(0xffffff) : rgb(0x202020), 0);
            if (a.mask && id != 9) {
                ellipse(cr, ex, eyeY, 1.8, 2.4);
                fillLine(cr, rgb(0x202020), 0);
            }
            ellipse(cr, ex + 1, eyeY - 1.5, 1.1, 1.1);
            fillLine(cr, rgb(0xffffff), 0);
        }
    }
    // Cheeks
    ellipse(cr, 31, 52, 4.5, 2.8);
    ellipse(cr, 69, 52, 4.5, 2.8);
    source(cr, rgb(0xf07890, 0.4));
    cairo_fill(cr);
    // Beak, nose and mouth
    if (a.beak) {
        // The beak takes the place of nose and mouth. The frog's wide mouth and the nose of the
        // other animals are the two remaining branches.
        cairo_move_to(cr, 44, 50);
        cairo_line_to(cr, 56, 50);
        cairo_line_to(cr, 50, 58);
        cairo_close_path(cr);
        fillLine(cr, id == 11 ? rgb(0xe0a030) : rgb(0xf09030), 1);
    } else if (a.ears == Head::Frog) {
        cairo_move_to(cr, 36, 50);
        cairo_curve_to(cr, 44, 58, 56, 58, 64, 50);
        strokeLine(cr, rgb(0x2a5a20), 1.6);
    } else {
        // The koala's nose is nearly twice as large as that of the others, and darker.
        ellipse(cr, 50, 51, id == 14 ? 5 : 2.8, id == 14 ? 4 : 2.2);
        fillLine(cr, id == 14 ? rgb(0x303034) : rgb(0x503030), 0);
        cairo_move_to(cr, 46, 56);
        cairo_curve_to(cr, 48, 58, 50, 57, 50, 54);
        cairo_curve_to(cr, 50, 57, 52, 58, 54, 56);
        strokeLine(cr, rgb(0x503030), 1.1);
    }
    if (frame == 2 && !pop) {
        // A little bounce note: a heart above the head.
        heartPath(cr, 82, 14, 5);
        fillLine(cr, rgb(0xf06080), 0);
    }
    cairo_restore(cr);
}

// "friend:ID:FRAME" or "friend:ID:pop" (the friendship picture, with hearts about it).
// A leafy bush filling the frame: a visiting friend stands in front of it, and the cat of the
// plot, drawn at the same foot point and smaller, is hidden behind it.
void paintHideout(cairo_t* cr, double w, double h) {
    // One green is used for all the bush's parts, so that they can melt into a single shape.
    const Colour leaf = rgb(0x6aa84a);
    roundRect(cr, w * 0.04, h * 0.1, w * 0.92, h * 0.9, w * 0.2);
    fillLine(cr, leaf, w / 70);
    // Square at the foot, where a cat's shadow reaches the corners.
    cairo_rectangle(cr, w * 0.04, h * 0.5, w * 0.92, h * 0.5);
    fillLine(cr, leaf, w / 70);
    const double bumps[][3] = {{0.22, 0.2, 0.16},
                               {0.5, 0.12, 0.18},
                               {0.78, 0.2, 0.16},
                               {0.12, 0.5, 0.12},
                               {0.88, 0.5, 0.12}};
    for (const auto& b : bumps) {
        ellipse(cr, w * b[0], h * b[1], w * b[2], w * b[2]);
        fillLine(cr, leaf, w / 70);
    }
    // The parts above were each outlined, and their lines cross inside the bush. Painting a
    // slightly smaller body over them without a line hides those and leaves the outer outline.
    roundRect(cr, w * 0.06, h * 0.12, w * 0.88, h * 0.86, w * 0.18);
    fillLine(cr, leaf, 0);
    cairo_rectangle(cr, w * 0.06, h * 0.5, w * 0.88, h * 0.49);
    fillLine(cr, leaf, 0);
    // The seed is fixed, so the paler leaves lie in the same places behind every friend and in
    // every frame.
    Dice dice(7);
    for (int i = 0; i < 9; ++i) {
        ellipse(cr, w * dice.range(0.15, 0.85), h * dice.range(0.2, 0.6), w * 0.05, w * 0.035);
        fillLine(cr, lighter(leaf, 0.25), 0);
    }
}

void paintFriend(cairo_t* cr, const std::vector<std::string>& args, double w, double h) {
    const int id = number(args, 1, 1);
    // The third part of the figure is either the word "pop" or a frame number. It is compared as
    // text first because number throws for a word.
    const bool pop = word(args, 2, "1") == "pop";
    // The friendship picture borrows frame 4, so the friend is caught in its small hop.
    const int frame = pop ? 4 : number(args, 2, 1);
    if (!pop)
        paintHideout(cr, w, h);
    if (pop) {
        radialGlow(cr, w / 2, h / 2, w * 0.5, rgb(0xfff0a0, 0.9));
        // Seeded by the id, so each friend has its own pattern of hearts, the same each time.
        Dice dice(static_cast<uint32_t>(id));
        for (int i = 0; i < 5; ++i) {
            heartPath(cr, w * dice.range(0.1, 0.9), h * dice.range(0.08, 0.4), w * 0.05);
            fillLine(cr, rgb(0xf06080, 0.9), 0);
        }
    }
    // The larger divisor draws the friend smaller and leaves room for the hearts. A box of 216 x
    // 216 gives a scale of 2 for a frame.
    const double s = std::min(w, h) / (pop ? 118 : 108);
    cairo_save(cr);
    // Centred across, with unit 100 on the bottom edge of the box.
    cairo_translate(cr, (w - 100 * s) / 2, h - 100 * s);
    cairo_scale(cr, s, s);
    drawAnimal(cr, id, frame, pop);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------
// Items

// "seedbag:CATID": a paper seed packet with the cat it grows peeking out of the soil.
void paintSeedBag(cairo_t* cr, const std::vector<std::string>& args, double w, double h,
                  bool framed) {
    // Without an id this is 0, the mystery seed, unlike for a cat, where it is 1.
    const int cat = number(args, 1, 0);
    const Coat& coat = coatOf(cat);
    // The packet takes after its cat: the coat colour, a little paler, with a quarter of the marks
    // colour mixed in.
    const Colour paper = mix(lighter(rgb(coat.base), 0.2), rgb(coat.marks), 0.25);
    // A picture with a visible background leaves more space between the packet and the frame.
    const double m = framed ? w * 0.12 : w * 0.08;
    // For a framed picture 100 wide, m is 12, so the packet starts at 18 and is 100 - 24 - 12 = 64
    // wide. Everything below is measured in these packet sizes.
    const double bx = m + w * 0.06, by = m, bw = w - 2 * m - w * 0.12, bh = h - 2 * m;
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by + bh * 0.08);
    // The torn upper edge: nine points that change between 8 percent down and the very top, which
    // makes four teeth.
    for (int i = 0; i <= 8; ++i)
        cairo_line_to(cr, bx + bw * i / 8.0, by + (i % 2 == 0 ? bh * 0.08 : 0));
    cairo_line_to(cr, bx + bw, by + bh - 6);
    cairo_curve_to(cr, bx + bw, by + bh, bx + bw, by + bh, bx + bw - 6, by + bh);
    cairo_line_to(cr, bx + 6, by + bh);
    cairo_curve_to(cr, bx, by + bh, bx, by + bh, bx, by + bh - 6);
    cairo_close_path(cr);
    fillLine(cr, paper, w / 60);
    cairo_rectangle(cr, bx, by + bh * 0.16, bw, bh * 0.06);
    source(cr, darker(paper, 0.25));
    cairo_fill(cr);
    // The window on the packet
    roundRect(cr, bx + bw * 0.12, by + bh * 0.28, bw * 0.76, bh * 0.56, bw * 0.1);
    fillLine(cr, rgb(0xfff8ea), w / 90);
    cairo_save(cr);
    cairo_translate(cr, bx + bw * 0.14, by + bh * 0.30);
    if (cat == 0) {
        // The question mark is placed in packet coordinates, so the shift into the window is
        // undone first. The new save is the partner of the restore that both branches share;
        // without it the calls would no longer pair up.
        cairo_restore(cr);
        cairo_save(cr);
        // The mystery seed: a big question mark over the soil.
        const double cx = bx + bw / 2, cy = by + bh * 0.52, r = bw * 0.16;
        // The hook starts at the left, passes over the top and ends at the lower right, 234
        // degrees in all. The line added next runs from there to the stem below the centre.
        cairo_arc(cr, cx, cy - r * 0.3, r, PI, PI * 2.3);
        cairo_line_to(cr, cx, cy + r * 0.9);
        strokeLine(cr, rgb(0x8a60b0), r * 0.45);
        ellipse(cr, cx, cy + r * 1.6, r * 0.28, r * 0.28);
        fillLine(cr, rgb(0x8a60b0), 0);
    } else {
        // Phase b brings its own heap of soil along, so the cat peeks out in the window as it does
        // in the garden. The box is a little smaller than the window on every side.
        paintCat(cr, {"cat", std::to_string(cat), "b", "1"}, bw * 0.72, bh * 0.52, false);
    }
    cairo_restore(cr);
    // Seeds at the bottom of the packet
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, bx + bw * (0.35 + i * 0.15), by + bh * 0.91, bw * 0.045, bh * 0.03);
    }
    fillLine(cr, rgb(0x7a5030), 0);
}

// "bowl:KIND": a bowl of food; KIND picks the food drawn on top, in the picture's colour.
void paintBowl(cairo_t* cr, const Picture& picture, const std::vector<std::string>& args, double w,
               double h, bool framed) {
    // A kind that has no branch of its own below ends up as the heap, so any word is accepted.
    const std::string kind = word(args, 1, "heap");
    const Colour food = picture.fill;
    const double m = framed ? 0.1 : 0.05;
    const double cx = w / 2, rimY = h * 0.56, rx = w * (0.42 - m), ry = h * 0.09;
    // Food above the rim
    cairo_save(cr);
    // The kind can't be empty here, so its first letter can be read. Only the heap draws from the
    // sequence; the other foods have fixed places.
    Dice dice(static_cast<uint32_t>(kind.size() * 131 + kind[0]));
    if (kind == "fish") {
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            // Moves the origin to where the fish lies, then turns it and draws it round the
            // origin, so that each fish turns about its own middle. The angles are -0.6, -0.25,
            // 0.1 and 0.45.
            cairo_translate(cr, cx - rx * 0.7 + i * rx * 0.42, rimY - h * 0.06);
            cairo_rotate(cr, -0.6 + i * 0.35);
            fishPath(cr, -w * 0.12, -h * 0.06, w * 0.24, h * 0.12);
            fillLine(cr, food, w / 100);
            cairo_restore(cr);
        }
    } else if (kind == "carrot") {
        for (int i = 0; i < 3; ++i) {
            const double px = cx - rx * 0.5 + i * rx * 0.5;
            cairo_move_to(cr, px - w * 0.05, rimY - h * 0.2);
            cairo_line_to(cr, px + w * 0.05, rimY - h * 0.2);
            // The tip ends slightly below the rim, where the bowl covers it, so the carrot seems
            // to stand in the food.
            cairo_line_to(cr, px, rimY + h * 0.02);
            cairo_close_path(cr);
            fillLine(cr, food, w / 100);
            cairo_move_to(cr, px, rimY - h * 0.2);
            cairo_line_to(cr, px - w * 0.03, rimY - h * 0.3);
            cairo_move_to(cr, px, rimY - h * 0.2);
            cairo_line_to(cr, px + w * 0.03, rimY - h * 0.3);
            strokeLine(cr, rgb(0x50a040), w / 50);
        }
    } else if (kind == "cake") {
        roundRect(cr, cx - rx * 0.6, rimY - h * 0.28, rx * 1.2, h * 0.28, w * 0.03);
        fillLine(cr, food, w / 100);
        cairo_rectangle(cr, cx - rx * 0.6, rimY - h * 0.17, rx * 1.2, h * 0.04);
        source(cr, rgb(0xfff4e0));
        cairo_fill(cr);
        ellipse(cr, cx, rimY - h * 0.31, w * 0.04, w * 0.04);
        fillLine(cr, rgb(0xe03040), 0);
    } else if (kind == "bento") {
        roundRect(cr, cx - rx * 0.8, rimY - h * 0.2, rx * 1.6, h * 0.26, w * 0.02);
        fillLine(cr, rgb(0x303030), w / 100);
        const uint32_t cells[] = {0xfffaf0, 0xf08040, 0x70c050, 0xf0d040};
        for (int i = 0; i < 4; ++i) {
            // Four cells, each 0.34 rx wide and set 0.37 rx apart, so a thin strip of the dark box
            // shows between them.
            cairo_rectangle(cr, cx - rx * 0.74 + i * rx * 0.37, rimY - h * 0.17, rx * 0.34,
                            h * 0.2);
            source(cr, rgb(cells[i]));
            cairo_fill(cr);
        }
    } else if (kind == "jelly") {
        const uint32_t bands[] = {0xff7070, 0xffb050, 0xf8e060, 0x80d070, 0x70b0f0, 0xb080e0};
        for (int i = 0; i < 6; ++i) {
            // The largest ellipse comes first and each smaller one covers its middle, which leaves
            // a ring of every colour. The bowl hides the lower half, and a rainbow remains.
            ellipse(cr, cx, rimY, rx * (0.85 - i * 0.12), h * (0.3 - i * 0.04));
            source(cr, withAlpha(rgb(bands[i]), 0.92));
            cairo_fill(cr);
        }
    } else {
        // A heap of round pieces: nuts, cookies, fruit, leaves.
        ellipse(cr, cx, rimY, rx * 0.9, h * 0.16);
        // A darker bed under the pieces, so that no background shows through where they leave
        // gaps.
        fillLine(cr, darker(food, 0.1), 0);
        for (int i = 0; i < 14; ++i) {
            const double px = cx + dice.range(-0.75, 0.75) * rx;
            const double py = rimY - dice.range(0.0, 0.16) * h;
            Colour piece = food;
            if (kind == "fruit") {
                const uint32_t fruits[] = {0xe03a3a, 0xf8c030, 0x9050c0, 0x70c040};
                // The colours take turns by the piece's number, so all four are always there, and
                // the picture's own colour is used only for the bed and the band on the bowl.
                piece = rgb(fruits[i % 4]);
            }
            if (kind == "leaf") {
                // A leaf is three small discs 2.1 radians apart, about a third of a turn, like
                // clover.
                for (int k = 0; k < 3; ++k) {
                    ellipse(cr, px + std::cos(k * 2.1) * w * 0.025,
                            py + std::sin(k * 2.1) * w * 0.025, w * 0.028, w * 0.028);
                }
            } else {
                ellipse(cr, px, py, w * 0.05, w * (kind == "cookie" ? 0.05 : 0.04));
            }
            // Each piece is lightened by up to a quarter at random, so neighbours can be told
            // apart.
            fillLine(cr, mix(piece, rgb(0xffffff), dice.range(0, 0.25)), w / 140);
        }
    }
    cairo_restore(cr);
    // The bowl
    const Colour bowl = rgb(0xf4f0ea);
    // The bowl follows the food, since it has to hide all that hangs below the rim.
    cairo_move_to(cr, cx - rx, rimY);
    // Both control points lie 0.36 h below the rim, and such a curve reaches three quarters of
    // that: the bowl is 0.27 h deep and ends at 0.83 h.
    cairo_curve_to(cr, cx - rx, rimY + h * 0.36, cx + rx, rimY + h * 0.36, cx + rx, rimY);
    cairo_close_path(cr);
    fillLine(cr, bowl, w / 70);
    cairo_move_to(cr, cx - rx * 0.8, rimY + h * 0.12);
    cairo_curve_to(cr, cx - rx * 0.3, rimY + h * 0.2, cx + rx * 0.3, rimY + h * 0.2, cx + rx * 0.8,
                   rimY + h * 0.12);
    // A band in the food's colour ties the bowl to what it holds.
    strokeLine(cr, withAlpha(darker(food, 0.2), 0.8), h * 0.04);
    ellipse(cr, cx, rimY, rx, ry * 0.4);
    strokeLine(cr, darker(bowl, 0.3), w / 90);
}

// ---------------------------------------------------------------------------------------
// Rooms of the house (1920 x 1136, or small as the room items' pictures).

struct RoomLook {
    // Four colours as 0xRRGGBB. trim is used for the skirting board and also for much of the
    // furniture, the window frames and the roof of the shop picture.
    uint32_t wall, wallMarks, floor, trim;
    int feature;  // 0 home, 1 logs, 2 tatami, 3 sea, 4 candy, 5 books, 6 glass, 7 castle,
                  // 8 attic, 9 cafe
};

// The row number is the theme, and in each row it equals the feature. paintRoomItem limits its
// lookup to 0..9, so that limit has to grow along with this table.
const RoomLook ROOMS[] = {
    {0xf4e4c8, 0xead6b4, 0xc09060, 0xa07048, 0}, {0xd8a870, 0xb07a40, 0x9a6a3a, 0x7a4a22, 1},
    {0xf0e6c8, 0xc8b888, 0xd8d098, 0x6a5a30, 2}, {0xd8eef8, 0xb0d8f0, 0xf0e0b0, 0x5aa0c8, 3},
    {0xfcd8e8, 0xf8b0d0, 0xf8f0f4, 0xe87098, 4}, {0xe8dcc8, 0xc8b898, 0x8a6040, 0x6a4020, 5},
    {0xe0f4e0, 0xa8d8b0, 0xc8b890, 0x58a068, 6}, {0xc8c4d0, 0xa8a4b8, 0x9a8a80, 0x8a2a40, 7},
    {0x5a5888, 0x4a4878, 0xa07850, 0x383660, 8}, {0xf0e0cc, 0x8a5a3a, 0xd0b890, 0x6a4028, 9},
};

void drawWindow(cairo_t* cr, double x, double y, double w, double h, const Colour& frame,
                const Colour& sky, bool night) {
    roundRect(cr, x, y, w, h, w * 0.06);
    fillLine(cr, frame, w * 0.02);
    // The pane is set in by 8 percent on each side, and the rest of the frame stays visible around
    // it.
    roundRect(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.84, w * 0.03);
    source(cr, sky);
    cairo_fill(cr);
    if (night) {
        Dice dice(7);
        for (int i = 0; i < 8; ++i) {
            starPath(cr, x + w * dice.range(0.15, 0.85), y + h * dice.range(0.15, 0.85), w * 0.03);
        }
        source(cr, rgb(0xfff4b0));
        cairo_fill(cr);
    } else {
        cloudPath(cr, x + w * 0.15, y + h * 0.2, w * 0.45, h * 0.25);
        source(cr, rgb(0xffffff, 0.9));
        cairo_fill(cr);
    }
    // The crossbars come last, so that they run in front of whatever is seen in the sky.
    cairo_rectangle(cr, x + w * 0.47, y + h * 0.08, w * 0.06, h * 0.84);
    cairo_rectangle(cr, x + w * 0.08, y + h * 0.47, w * 0.84, h * 0.06);
    source(cr, frame);
    cairo_fill(cr);
}

void paintRoom(cairo_t* cr, int theme, double w, double h) {
    // Checked before the table is read; paintFigure passes the number on as it was written.
    if (theme < 0 || theme >= int(sizeof(ROOMS) / sizeof(ROOMS[0])))
        throw std::invalid_argument("no room " + std::to_string(theme));
    const RoomLook& r = ROOMS[theme];
    const Colour wall = rgb(r.wall), marks = rgb(r.wallMarks), floor = rgb(r.floor),
                 trim = rgb(r.trim);
    // Wall and floor share the height at 58 percent: 659 of the full 1136 pixels.
    const double floorY = h * 0.58;
    // Nearly all lengths are multiplied by u, so one set of numbers serves the full room and its
    // small shop picture. A room 480 wide has u = 0.25, and a window 400 wide becomes 100.
    const double u = w / 1920;  // one unit of the full-size room
    cairo_rectangle(cr, 0, 0, w, floorY);
    verticalGradient(cr, 0, floorY, lighter(wall, 0.15), wall);
    // Wall pattern
    switch (r.feature) {
        case 1:
            // The wall patterns step by multiples of u, so a smaller room has the same number of
            // logs, stripes or stones. The step would be 0 for a width of 0 and the loop would not
            // end, so w must be positive.
            for (double y = 0; y < floorY; y += 70 * u) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
            }
            strokeLine(cr, marks, 6 * u);
            break;
        case 2:
        case 9:
            for (double x = 0; x < w; x += 240 * u) {
                cairo_rectangle(cr, x, 0, 14 * u, floorY);
            }
            source(cr, marks);
            cairo_fill(cr);
            break;
        case 4:
            for (double x = 0; x < w; x += 120 * u) {
                cairo_rectangle(cr, x, 0, 60 * u, floorY);
            }
            source(cr, withAlpha(marks, 0.6));
            cairo_fill(cr);
            break;
        case 7:
            for (double y = 0; y < floorY; y += 90 * u) {
                // Odd rows start half a stone further in, 90 of 180, so that the joints are
                // staggered. The 3 units on each side of a stone leave the joint between them.
                for (double x = (int(y / (90 * u)) % 2) * 90 * u; x < w; x += 180 * u) {
                    cairo_rectangle(cr, x + 3 * u, y + 3 * u, 174 * u, 84 * u);
                }
            }
            source(cr, withAlpha(marks, 0.7));
            cairo_fill(cr);
            break;
        case 8: {
            // A fixed seed, so the same stars appear on the attic wall each time.
            Dice dice(8);
            for (int i = 0; i < 40; ++i) {
                starPath(cr, dice.range(0, w), dice.range(0, floorY * 0.9), dice.range(6, 14) * u);
            }
            source(cr, rgb(0xfff4b0, 0.8));
            cairo_fill(cr);
            break;
        }
        default:
            // Two rows of dots, the lower one shifted by half a step of 160.
            for (double x = 0; x < w; x += 160 * u) {
                ellipse(cr, x + 80 * u, floorY * 0.3, 10 * u, 10 * u);
                ellipse(cr, x, floorY * 0.6, 10 * u, 10 * u);
            }
            source(cr, withAlpha(marks, 0.8));
            cairo_fill(cr);
            break;
    }
    // Floor
    cairo_rectangle(cr, 0, floorY, w, h - floorY);
    // Darker at the wall and lighter towards the viewer, which gives the floor some depth.
    verticalGradient(cr, floorY, h, darker(floor, 0.1), floor);
    if (r.feature == 2) {
        for (double x = 0; x < w; x += 320 * u) {
            cairo_rectangle(cr, x, floorY, 320 * u, h - floorY);
        }
        strokeLine(cr, rgb(0x4a4020), 8 * u);
    } else if (r.feature == 4) {
        for (double x = 0; x < w; x += 160 * u) {
            for (double y = floorY; y < h; y += 160 * u) {
                // Colours every second square: one step in x or in y changes the quotient by 1 and
                // thus flips whether it is even. The share of floorY in y is the same for all
                // squares, so it shifts the pattern but does not break it. All the chosen squares
                // are filled together.
                if (int((x + y) / (160 * u)) % 2 == 0)
                    cairo_rectangle(cr, x, y, 160 * u, 160 * u);
            }
        }
        source(cr, rgb(0xf8c8dc));
        cairo_fill(cr);
    } else {
        for (double y = floorY + 60 * u; y < h; y += 80 * u) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        strokeLine(cr, darker(floor, 0.18), 4 * u);
    }
    // Laid over the line where wall and floor meet, from 20 units above to 6 below, so it also
    // covers the ends of the wall pattern.
    cairo_rectangle(cr, 0, floorY - 20 * u, w, 26 * u);
    source(cr, trim);
    cairo_fill(cr);

    // Features on the wall
    const bool night = r.feature == 8;
    const Colour sky = night ? rgb(0x202850) : r.feature == 3 ? rgb(0x7cc8f0) : rgb(0xa8d8f4);
    switch (r.feature) {
        case 3:
            drawWindow(cr, 700 * u, 90 * u, 520 * u, 420 * u, rgb(0xffffff), sky, false);
            // The sea is a blue rectangle laid over the finished window. Its numbers stay just
            // inside the pane, which spans about 742 to 1178 across and ends near 476, so they
            // belong to the window's numbers above.
            cairo_rectangle(cr, 744 * u, 360 * u, 432 * u, 110 * u);
            source(cr, rgb(0x3a90d0));
            cairo_fill(cr);
            break;
        case 5:
            for (int s = 0; s < 2; ++s) {
                // The two cases stand at 120..540 and 1380..1800, which leaves the middle free for
                // the window at 780..1140.
                const double sx = (s == 0 ? 120 : 1380) * u;
                cairo_rectangle(cr, sx, 80 * u, 420 * u, floorY - 80 * u);
                fillLine(cr, trim, 6 * u);
                // Each case has its own seed, so their rows of books differ.
                Dice dice(s + 3);
                for (int shelf = 0; shelf < 4; ++shelf) {
                    double bx = sx + 20 * u;
                    const double by = 100 * u + shelf * 130 * u;
                    while (bx < sx + 390 * u) {
                        const double bw = dice.range(22, 40) * u;
                        cairo_rectangle(cr, bx, by + dice.range(0, 20) * u, bw,
                                        110 * u - dice.range(0, 20) * u);
                        const uint32_t books[] = {0xc04040, 0x4070c0, 0x50a050, 0xe0b040, 0x8050a0};
                        // Cutting off the fraction gives 0 to 4, one for each of the five colours.
                        source(cr, rgb(books[int(dice.range(0, 4.99))]));
                        cairo_fill(cr);
                        bx += bw + 4 * u;
                    }
                }
            }
            drawWindow(cr, 780 * u, 120 * u, 360 * u, 320 * u, trim, sky, false);
            break;
        case 6:
            for (double x = 0; x < w; x += 240 * u) {
                cairo_rectangle(cr, x, 0, 240 * u, floorY);
            }
            strokeLine(cr, rgb(0xffffff, 0.8), 8 * u);
            for (int i = 0; i < 6; ++i) {
                const double px = (200 + i * 300) * u;
                cairo_rectangle(cr, px - 40 * u, floorY - 90 * u, 80 * u, 80 * u);
                fillLine(cr, rgb(0xc07040), 4 * u);
                for (int k = 0; k < 5; ++k) {
                    // Five leaves scattered round a point above the pot. The angles are fixed, so
                    // all six plants look alike.
                    ellipse(cr, px + std::cos(k * 1.3) * 40 * u,
                            floorY - 130 * u + std::sin(k) * 30 * u, 34 * u, 22 * u);
                }
                fillLine(cr, rgb(0x58b050), 3 * u);
            }
            break;
        case 7:
            for (double x : {360.0, 1560.0}) {
                cairo_move_to(cr, (x - 90) * u, 60 * u);
                cairo_line_to(cr, (x + 90) * u, 60 * u);
                cairo_line_to(cr, (x + 90) * u, 500 * u);
                // The middle of the lower edge lies 60 units above its corners, which cuts the
                // notch into the banner.
                cairo_line_to(cr, x * u, 440 * u);
                cairo_line_to(cr, (x - 90) * u, 500 * u);
                cairo_close_path(cr);
                fillLine(cr, trim, 6 * u);
                starPath(cr, x * u, 220 * u, 50 * u);
                fillLine(cr, rgb(0xf8d040), 0);
            }
            drawWindow(cr, 800 * u, 80 * u, 320 * u, 420 * u, rgb(0x707080), sky, false);
            break;
        case 8:
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 500 * u, 0);
            cairo_line_to(cr, 0, 400 * u);
            cairo_close_path(cr);
            cairo_move_to(cr, w, 0);
            cairo_line_to(cr, w - 500 * u, 0);
            cairo_line_to(cr, w, 400 * u);
            cairo_close_path(cr);
            fillLine(cr, trim, 0);
            // The round window is two discs, the wooden frame of radius 180 and the sky of 160 on
            // it; the rim between them is what remains of the wood.
            ellipse(cr, 960 * u, 280 * u, 180 * u, 180 * u);
            fillLine(cr, rgb(0x8a6a40), 12 * u);
            ellipse(cr, 960 * u, 280 * u, 160 * u, 160 * u);
            source(cr, sky);
            cairo_fill(cr);
            ellipse(cr, 1010 * u, 240 * u, 50 * u, 50 * u);
            source(cr, rgb(0xfff0a0));
            cairo_fill(cr);
            break;
        case 9:
            // The counter ends at the floor line and its top, drawn after it, sticks out by 20
            // units on each side.
            cairo_rectangle(cr, 1200 * u, floorY - 260 * u, 620 * u, 260 * u);
            fillLine(cr, trim, 6 * u);
            cairo_rectangle(cr, 1180 * u, floorY - 280 * u, 660 * u, 30 * u);
            fillLine(cr, darker(trim, 0.2), 0);
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, (1300 + i * 200) * u, floorY - 310 * u, 40 * u, 30 * u);
                fillLine(cr, rgb(0xffffff), 4 * u);
            }
            drawWindow(cr, 300 * u, 100 * u, 520 * u, 380 * u, trim, sky, false);
            // Cups on a shelf
            break;
        default:
            drawWindow(cr, 760 * u, 100 * u, 400 * u, 380 * u, trim, sky, false);
            break;
    }
    // A picture frame and a lamp for the lived-in look.
    if (r.feature != 5 && r.feature != 7 && r.feature != 6) {
        // This frame hangs at 300..500. In the library a bookcase stands there and in the castle a
        // banner hangs there, which is why these features are left out by the test above.
        cairo_rectangle(cr, 300 * u, 160 * u, 200 * u, 150 * u);
        fillLine(cr, rgb(0xfff8e8), 10 * u);
        cairo_move_to(cr, 320 * u, 290 * u);
        cairo_line_to(cr, 380 * u, 210 * u);
        cairo_line_to(cr, 420 * u, 260 * u);
        cairo_line_to(cr, 450 * u, 230 * u);
        cairo_line_to(cr, 480 * u, 290 * u);
        cairo_close_path(cr);
        source(cr, rgb(0x78b060));
        cairo_fill(cr);
        // The lamp hangs at x = 1560, over the place where the cafe has its counter and cups, so
        // the cafe goes without one.
        if (r.feature != 9) {
            cairo_move_to(cr, 1560 * u, 0);
            cairo_line_to(cr, 1560 * u, 200 * u);
            strokeLine(cr, rgb(0x404040), 5 * u);
            cairo_move_to(cr, 1490 * u, 280 * u);
            cairo_line_to(cr, 1630 * u, 280 * u);
            cairo_line_to(cr, 1590 * u, 200 * u);
            cairo_line_to(cr, 1530 * u, 200 * u);
            cairo_close_path(cr);
            fillLine(cr, rgb(0xf8d890), 4 * u);
            // The glow is painted after the shade, so it brightens the shade and the wall alike.
            radialGlow(cr, 1560 * u, 300 * u, 160 * u, rgb(0xfff0b0, 0.5));
        }
    }
}

// "roomitem:THEME": the shop's picture of a room: the room in a little frame.
void paintRoomItem(cairo_t* cr, const std::vector<std::string>& args, double w, double h,
                   bool framed) {
    const double m = framed ? w * 0.12 : w * 0.06;
    // The shop's room is always 0.7 times as high as it is wide, whatever the shape of the
    // picture, and it is centred by height.
    const double rw = w - 2 * m, rh = rw * 0.7;
    const double ry = (h - rh) / 2;
    // A little house outline: roof over the room.
    cairo_move_to(cr, m - w * 0.02, ry + rh * 0.05);
    cairo_line_to(cr, w / 2, ry - rh * 0.3);
    cairo_line_to(cr, w - m + w * 0.02, ry + rh * 0.05);
    cairo_close_path(cr);
    // The roof needs a colour before paintRoom has checked the theme, so the index is limited here
    // to keep the read inside the table. A theme out of range still ends in paintRoom's exception.
    fillLine(cr, darker(rgb(ROOMS[std::clamp(number(args, 1, 0), 0, 9)].trim), 0.1), w / 60);
    cairo_save(cr);
    // The clip gives the room its rounded corners and holds back wall patterns and floor lines
    // that run past the width.
    roundRect(cr, m, ry, rw, rh, w * 0.03);
    cairo_clip(cr);
    // The clip stays where it was set; only what is drawn from here on is shifted.
    cairo_translate(cr, m, ry);
    paintRoom(cr, number(args, 1, 0), rw, rh);
    cairo_restore(cr);
    // Drawn after the restore, since the clip would cut off the outer half of the line.
    roundRect(cr, m, ry, rw, rh, w * 0.03);
    strokeLine(cr, rgb(0x6a4a30), w / 60);
}

// ---------------------------------------------------------------------------------------
// Field landscapes (640 x 1136): the sky above, the garden's ground where the plots lie.

struct Scene {
    // Sky and ground are the ends of vertical gradients, while hills is used plain in front and
    // lightened for the far ridge by day.
    uint32_t skyTop, skyBottom, hills, ground;
    // Switches from sun and clouds to stars, and keeps the far hills from being lightened.
    bool night;
};

// A wavy ridge, with the crest between y - amplitude and y. The wave follows the point number, not
// x, so any width shows the same 2.3 waves; phase shifts them sideways. The foot lies 400 below
// the ridge, where the ground painted later covers it.
void hillsPath(cairo_t* cr, double w, double y, double amplitude, double phase) {
    cairo_move_to(cr, 0, y + 400);
    cairo_line_to(cr, 0, y);
    for (int i = 0; i <= 32; ++i) {
        const double x = w * i / 32.0;
        cairo_line_to(cr, x, y - amplitude * (0.5 + 0.5 * std::sin(i * 0.45 + phase)));
    }
    cairo_line_to(cr, w, y + 400);
    cairo_close_path(cr);
}

// (x, y) is the foot of the tree. At s = 1 the crown reaches 90 pixels up. The trunk comes first,
// so the leaves cover its upper end.
void tree(cairo_t* cr, double x, double y, double s, const Colour& leaves) {
    cairo_rectangle(cr, x - 6 * s, y - 30 * s, 12 * s, 34 * s);
    fillLine(cr, rgb(0x8a5a30), 2);
    ellipse(cr, x, y - 56 * s, 30 * s, 34 * s);
    ellipse(cr, x - 18 * s, y - 40 * s, 20 * s, 18 * s);
    ellipse(cr, x + 18 * s, y - 40 * s, 20 * s, 18 * s);
    fillLine(cr, leaves, 2);
}

// Five petals, 1.2566 radians or a fifth of a turn apart, with the yellow centre painted over the
// place where they meet.
void flower(cairo_t* cr, double x, double y, double r, const Colour& petals) {
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, x + std::cos(i * 1.2566) * r, y + std::sin(i * 1.2566) * r, r * 0.8, r * 0.8);
    }
    source(cr, petals);
    cairo_fill(cr);
    ellipse(cr, x, y, r * 0.6, r * 0.6);
    source(cr, rgb(0xf8d030));
    cairo_fill(cr);
}

void paintLandscape(cairo_t* cr, const std::vector<std::string>& args, double w, double h) {
    const std::string kind = word(args, 1, "home");
    // Only the bear makes use of the frame; every other landscape looks the same for each number.
    const int frame = number(args, 2, 1);
    // Built at the first call and kept. A new landscape needs a row here; what stands in it is
    // decided by the comparisons with kind further down, and a kind without any gets sky, hills
    // and grass only.
    static const std::map<std::string, Scene> SCENES = {
        {"home", {0x8ed0f4, 0xd8f0fc, 0x7cc060, 0x9ccf6c, false}},
        {"spring", {0x9ad8f8, 0xf0f8ff, 0x98d878, 0xb8e08c, false}},
        {"carrot", {0x88c8f0, 0xe8f4fc, 0x88b858, 0xc89a60, false}},
        {"sunflower", {0x70c0f0, 0xfff4c0, 0x90c050, 0xb8d060, false}},
        {"rain", {0x8898a8, 0xc8d4dc, 0x6a9a70, 0x88b898, false}},
        {"autumn", {0xf0c890, 0xfff0d8, 0xc87838, 0xd89858, false}},
        {"orchard", {0x98d0f0, 0xf0f8f0, 0x78b050, 0xa0c868, false}},
        {"river", {0x88d0f0, 0xe8f8ff, 0x70b080, 0x90c880, false}},
        {"picnic", {0x90d8f8, 0xf4fcff, 0x88cc60, 0xa8d070, false}},
        {"shrine", {0x182048, 0x485890, 0x2a3a50, 0x58608c, true}},
        {"maple", {0xf0a070, 0xffe0c0, 0xb85030, 0xd87848, false}},
        {"winter", {0x202a58, 0x6878b8, 0xc8d4f0, 0xe8eef8, true}},
        {"starry", {0x0c1238, 0x38407a, 0x283060, 0x4a5290, true}},
        {"gift", {0xf8c8d8, 0xfff0f4, 0xe8a0b8, 0xe8b8a8, false}},
        {"lantern", {0x3a1838, 0xe07848, 0x6a3030, 0xb86848, true}},
        {"summer", {0x40b8e8, 0xc8f0f8, 0x50b0c8, 0xe8d8a0, false}},
        {"bear", {0xf8c8d8, 0xfff0f4, 0xf0a8c0, 0xb8e0a0, false}},
        {"veil", {0xffffff, 0xffffff, 0x90d080, 0xa8dc88, false}},
    };
    const auto found = SCENES.find(kind);
    // Must come before found is used, as the end of the map has no entry to read.
    if (found == SCENES.end())
        throw std::invalid_argument("no landscape " + kind);
    const Scene& scene = found->second;
    // 386 pixels at the full height of 1136. Many of the things below are placed at fixed pixel
    // distances from it, so they do not shrink with a smaller picture.
    const double horizon = h * 0.34;

    // The sky meadow lets the sky layer behind it show through a bright veil.
    const bool veil = kind == "veil";
    // The sky goes on for 40 pixels below the horizon, so no gap shows in the dips of the hills.
    cairo_rectangle(cr, 0, 0, w, horizon + 40);
    verticalGradient(cr, 0, horizon + 40, rgb(scene.skyTop, veil ? 0.0 : 1.0),
                     rgb(scene.skyBottom, veil ? 0.45 : 1.0));
    // Seeded by the name alone and not by the frame. All frames of the bear thus have the same
    // clouds, grass and flowers, and only what depends on the frame moves. The names in the table
    // have four letters or more, so the first two can be read.
    Dice dice(static_cast<uint32_t>(kind.size() * 977 + kind[0] * 31 + kind[1]));

    // The sky: sun, moon, stars, clouds, rain.
    if (scene.night) {
        for (int i = 0; i < (kind == "starry" ? 90 : 40); ++i) {
            const double r = dice.range(1, kind == "starry" ? 4.5 : 3);
            starPath(cr, dice.range(0, w), dice.range(0, horizon), r, 0.4);
            // Each star has its own brightness and so has to be filled before the next is added.
            source(cr, rgb(0xfff8d0, dice.range(0.5, 1)));
            cairo_fill(cr);
        }
        if (kind != "lantern") {
            ellipse(cr, w * 0.78, h * 0.09, 38, 38);
            source(cr, rgb(0xfff4c0));
            cairo_fill(cr);
            // Makes a crescent: a disc in the colour of the sky, shifted up and to the right,
            // covers part of the moon. It matches because the sky has hardly changed from skyTop
            // at this height.
            ellipse(cr, w * 0.78 + 16, h * 0.09 - 10, 32, 32);
            source(cr, rgb(scene.skyTop));
            cairo_fill(cr);
            radialGlow(cr, w * 0.78, h * 0.09, 90, rgb(0xfff4c0, 0.25));
        }
    } else if (kind != "rain" && !veil) {
        // The glow lies under the sun's disc and shows as a halo of 70 pixels around it.
        radialGlow(cr, w * 0.82, h * 0.08, 110, rgb(0xfff8c0, 0.8));
        ellipse(cr, w * 0.82, h * 0.08, 40, 40);
        source(cr, rgb(0xfff2a0));
        cairo_fill(cr);
    }
    if (!scene.night && !veil) {
        for (int i = 0; i < 3; ++i) {
            // Clouds may begin 40 pixels left of the picture; the clip of paintFigure cuts off
            // what hangs over.
            cloudPath(cr, dice.range(-40, w - 120), dice.range(h * 0.04, horizon * 0.6),
                      dice.range(130, 200), dice.range(50, 80));
            source(cr, rgb(kind == "rain" ? 0xa8b4c0 : 0xffffff, 0.92));
            cairo_fill(cr);
        }
    }
    // Far hills and the near ground.
    hillsPath(cr, w, horizon, 60, 0.3 + kind.size());
    // By day the far ridge is paler than the near one, which makes it look distant. At night it
    // keeps the plain colour.
    source(cr, lighter(rgb(scene.hills), scene.night ? 0.0 : 0.25));
    cairo_fill(cr);
    hillsPath(cr, w, horizon + 40, 36, 2.1 + kind.size());
    source(cr, rgb(scene.hills));
    cairo_fill(cr);
    // Starts 10 pixels above the base line of the near hills and goes to the bottom, so it hides
    // the straight feet of both ridges.
    cairo_rectangle(cr, 0, horizon + 30, w, h - horizon - 30);
    verticalGradient(cr, horizon + 30, h, lighter(rgb(scene.ground), 0.12),
                     darker(rgb(scene.ground), 0.12));
    // Grass tufts over the ground
    for (int i = 0; i < 70; ++i) {
        // Two separate initialisers, so x is always drawn from the sequence before y.
        const double gx = dice.range(0, w), gy = dice.range(horizon + 50, h);
        cairo_move_to(cr, gx - 5, gy);
        cairo_line_to(cr, gx - 2, gy - 10);
        cairo_move_to(cr, gx, gy);
        cairo_line_to(cr, gx + 1, gy - 13);
        cairo_move_to(cr, gx + 5, gy);
        cairo_line_to(cr, gx + 4, gy - 9);
        // Stroked tuft by tuft, so where two of them cross, the translucent lines add up.
        strokeLine(cr, withAlpha(darker(rgb(scene.ground), 0.25), 0.7), 2);
    }

    // What the theme is named for, on the hills and about the garden.
    if (kind == "home" || kind == "picnic" || kind == "orchard" || kind == "autumn" ||
        kind == "maple") {
        const Colour leaves = kind == "autumn"  ? rgb(0xe08a30)
                              : kind == "maple" ? rgb(0xd84828)
                                                : rgb(0x58a840);
        for (int i = 0; i < 4; ++i) {
            // Four trees, 180 apart and shifted by up to 20 pixels, from about x = 40 to 580,
            // which suits a width of 640.
            const double tx = 40 + i * 180 + dice.range(-20, 20);
            tree(cr, tx, horizon + 50, dice.range(0.9, 1.3), leaves);
            if (kind == "orchard") {
                for (int k = 0; k < 5; ++k) {
                    // The apples are placed after the tree they hang on, so they lie over its
                    // leaves.
                    ellipse(cr, tx + dice.range(-24, 24), horizon + dice.range(-36, 0), 6, 6);
                }
                fillLine(cr, rgb(0xe03838), 1);
            }
        }
        if (kind == "picnic") {
            cairo_move_to(cr, 60, h * 0.95);
            cairo_line_to(cr, 260, h * 0.95);
            cairo_line_to(cr, 230, h * 0.99);
            cairo_line_to(cr, 30, h * 0.99);
            cairo_close_path(cr);
            fillLine(cr, rgb(0xe05050), 2);
        }
        if (kind == "maple" || kind == "autumn") {
            for (int i = 0; i < 30; ++i) {
                // Small plump stars, turned at random, serve as leaves falling over sky and garden
                // alike.
                starPath(cr, dice.range(0, w), dice.range(h * 0.05, h), dice.range(5, 9), 0.5,
                         dice.range(0, 3));
                source(cr, withAlpha(leaves, 0.85));
                cairo_fill(cr);
            }
        }
    }
    if (kind == "spring" || kind == "picnic" || kind == "home" || kind == "gift" ||
        kind == "bear" || veil) {
        const uint32_t colours[] = {0xf88aa8, 0xffffff, 0xf8d040, 0xb088e0};
        for (int i = 0; i < (kind == "spring" ? 60 : 24); ++i) {
            // The colours take turns and the places are random. The flowers begin 50 pixels below
            // the horizon, so none grows on the hills.
            flower(cr, dice.range(0, w), dice.range(horizon + 50, h), dice.range(3.5, 6),
                   rgb(colours[i % 4]));
        }
    }
    if (kind == "carrot") {
        for (int i = 0; i < 24; ++i) {
            const double cx = dice.range(10, w - 10), cy = dice.range(horizon + 60, h);
            cairo_move_to(cr, cx - 7, cy);
            cairo_line_to(cr, cx + 7, cy);
            cairo_line_to(cr, cx, cy + 14);
            cairo_close_path(cr);
            fillLine(cr, rgb(0xf08030), 1.5);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx - 6, cy - 12);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 6, cy - 12);
            strokeLine(cr, rgb(0x50a040), 3);
        }
    }
    if (kind == "sunflower") {
        for (int i = 0; i < 12; ++i) {
            // Twelve flowers, 56 apart, from x = 20 to 636, at slightly different heights.
            const double sx = 20 + i * 56, sy = horizon + dice.range(20, 60);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx, sy + 60);
            strokeLine(cr, rgb(0x50a040), 4);
            // Ten petals at 0.628 radians, a tenth of a turn each.
            for (int k = 0; k < 10; ++k) {
                ellipse(cr, sx + std::cos(k * 0.628) * 13, sy + std::sin(k * 0.628) * 13, 7, 7);
            }
            source(cr, rgb(0xf8d020));
            cairo_fill(cr);
            ellipse(cr, sx, sy, 9, 9);
            fillLine(cr, rgb(0x7a4a18), 0);
        }
    }
    if (kind == "rain" || kind == "river") {
        // Rain has a puddle towards the left, the river a band that is wider than a picture of
        // 640.
        ellipse(cr, kind == "rain" ? w * 0.3 : w * 0.5, horizon + 70, kind == "rain" ? 200 : 420,
                38);
        fillLine(cr, rgb(0x58a8d8), 3);
        if (kind == "rain") {
            for (int i = 0; i < 80; ++i) {
                const double rx = dice.range(0, w), ry = dice.range(0, h);
                cairo_move_to(cr, rx, ry);
                cairo_line_to(cr, rx - 5, ry + 18);
            }
            strokeLine(cr, rgb(0xe0f0ff, 0.55), 2);
            // The lily pads follow the streaks of rain and so lie on top of them.
            for (int i = 0; i < 5; ++i) {
                ellipse(cr, w * 0.3 + dice.range(-150, 150), horizon + 70 + dice.range(-20, 20), 14,
                        6);
                fillLine(cr, rgb(0x70c050), 1);
            }
        }
    }
    if (kind == "shrine") {
        // A red gate on the hill.
        const double gx = w * 0.5, gy = horizon + 40;
        // Two posts, the long upper beam and a shorter one below it, all in one path. The beams
        // stick out or end with the posts, as their numbers are measured from gx.
        cairo_rectangle(cr, gx - 70, gy - 110, 12, 110);
        cairo_rectangle(cr, gx + 58, gy - 110, 12, 110);
        cairo_rectangle(cr, gx - 84, gy - 120, 168, 14);
        cairo_rectangle(cr, gx - 70, gy - 92, 140, 9);
        fillLine(cr, rgb(0xd84030), 2);
        // Two lights beside the path, at x = 80 and 560.
        for (int i = 0; i < 2; ++i) {
            radialGlow(cr, 80 + i * 480, horizon + 120, 40, rgb(0xffc860, 0.7));
        }
    }
    if (kind == "winter") {
        for (int i = 0; i < 120; ++i) {
            // Snow falls over the entire picture, the ground included. The fir trees come later
            // and stand in front of it.
            ellipse(cr, dice.range(0, w), dice.range(0, h), 2.5, 2.5);
            source(cr, rgb(0xffffff, 0.85));
            cairo_fill(cr);
        }
        for (int i = 0; i < 3; ++i) {
            const double tx = 80 + i * 240;
            cairo_move_to(cr, tx, horizon - 40);
            cairo_line_to(cr, tx + 40, horizon + 50);
            cairo_line_to(cr, tx - 40, horizon + 50);
            cairo_close_path(cr);
            fillLine(cr, rgb(0x3a7a50), 2);
            for (int k = 0; k < 6; ++k) {
                const uint32_t lights[] = {0xff4848, 0xffd040, 0x58e070, 0x58a8ff};
                // The glows are clear at their rims, so the lights can overlap each other and the
                // tree without hard edges.
                radialGlow(cr, tx + dice.range(-24, 24), horizon + dice.range(-20, 44), 7,
                           rgb(lights[k % 4]));
            }
        }
    }
    if (kind == "gift") {
        for (int i = 0; i < 6; ++i) {
            const double bx = 30 + i * 105, by = horizon + dice.range(0, 40);
            const double bs = dice.range(34, 50);
            const uint32_t boxes[] = {0xe04868, 0x58a8e0, 0xf8c840, 0x78c060};
            // by is the foot of the box, so boxes of different sizes stand on the ground instead
            // of hanging from one line.
            cairo_rectangle(cr, bx, by - bs, bs, bs);
            fillLine(cr, rgb(boxes[i % 4]), 2);
            cairo_rectangle(cr, bx + bs * 0.42, by - bs, bs * 0.16, bs);
            source(cr, rgb(0xffffff));
            cairo_fill(cr);
        }
    }
    if (kind == "lantern") {
        cairo_move_to(cr, 0, h * 0.2);
        cairo_curve_to(cr, w * 0.3, h * 0.26, w * 0.7, h * 0.26, w, h * 0.2);
        strokeLine(cr, rgb(0x3a2020), 2);
        for (int i = 0; i < 7; ++i) {
            const double t = (i + 0.5) / 7;
            // Follows the string drawn above: its control points sag by 0.06 h, which brings the
            // curve down by three quarters of that, 0.045 h, in the middle. A change to the string
            // needs the same change here.
            const double lx = w * t, ly = h * 0.2 + std::sin(t * PI) * h * 0.045;
            radialGlow(cr, lx, ly + 14, 30, rgb(0xffb040, 0.6));
            ellipse(cr, lx, ly + 14, 12, 15);
            fillLine(cr, rgb(0xe84030), 1.5);
        }
    }
    if (kind == "summer") {
        // A strip of sea 60 pixels high, laid over the hills at the horizon.
        cairo_rectangle(cr, 0, horizon - 30, w, 60);
        verticalGradient(cr, horizon - 30, horizon + 30, rgb(0x2a90d0), rgb(0x60c0e0));
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, dice.range(0, w), horizon + dice.range(-20, 20));
            cairo_rel_line_to(cr, 30, 0);
            strokeLine(cr, rgb(0xffffff, 0.8), 2);
        }
        cairo_move_to(cr, w * 0.15, horizon + 90);
        cairo_line_to(cr, w * 0.15, horizon - 10);
        strokeLine(cr, rgb(0x8a6a40), 4);
        // A half circle with its middle on top of the pole, closed along its flat side.
        cairo_arc(cr, w * 0.15, horizon - 10, 60, PI, 2 * PI);
        cairo_close_path(cr);
        fillLine(cr, rgb(0xf05858), 2);
    }
    if (kind == "bear") {
        // The big pink bear of the park, waving: its arm follows the frame.
        const double bx = w * 0.5, by = horizon + 20;
        const Colour fur = rgb(0xf4a0bc);
        // The bear is built from back to front: body, ears, head, face and then the arms, so the
        // head hides the inner part of the ears.
        ellipse(cr, bx, by - 40, 90, 80);
        fillLine(cr, fur, 3);
        for (double s : {-1.0, 1.0}) {
            ellipse(cr, bx + s * 80, by - 190, 34, 34);
            fillLine(cr, fur, 3);
        }
        ellipse(cr, bx, by - 150, 100, 80);
        fillLine(cr, fur, 3);
        ellipse(cr, bx, by - 120, 36, 26);
        fillLine(cr, rgb(0xfff0f4), 0);
        ellipse(cr, bx, by - 130, 10, 7);
        fillLine(cr, rgb(0x503040), 0);
        // Blinks on two of the eight frames, at the end of the way up and at the end of the way
        // down.
        const bool blink = frame == 4 || frame == 8;
        for (double s : {-1.0, 1.0}) {
            if (blink) {
                cairo_move_to(cr, bx + s * 40 - 9, by - 160);
                cairo_line_to(cr, bx + s * 40 + 9, by - 160);
                strokeLine(cr, rgb(0x302028), 3);
            } else {
                ellipse(cr, bx + s * 40, by - 160, 8, 10);
                fillLine(cr, rgb(0x302028), 0);
            }
        }
        // Up over four frames and down over four, never twice at the same height.
        static const double LIFT[] = {0, 0.3, 0.6, 0.9, 1.0, 0.75, 0.45, 0.15};
        // Frame 1 has the arm at -0.4 radians and frame 5, the highest, at -1.4; a negative angle
        // lifts it. Frames below 1 or above 8 are held at the ends of the table.
        const double armAngle = -0.4 - 1.0 * LIFT[std::clamp(frame - 1, 0, 7)];
        cairo_save(cr);
        // The arm turns about the shoulder. Its ellipse is centred 40 along from there and 46 long
        // to each side, so the shoulder lies just inside its end.
        cairo_translate(cr, bx + 80, by - 70);
        cairo_rotate(cr, armAngle);
        ellipse(cr, 40, 0, 46, 22);
        fillLine(cr, fur, 3);
        cairo_restore(cr);
        ellipse(cr, bx - 96, by - 40, 24, 40);
        fillLine(cr, fur, 3);
    }
}

// ---------------------------------------------------------------------------------------
// Small things of the garden and the pop-ups.

void paintSoil(cairo_t* cr, double w, double h, bool dry) {
    // A plot seen at a slant: the upper edge begins at 0.2 w and the lower one ends at 0.8 w. The
    // 2 pixels of space on the edges keep the outline within the picture.
    cairo_move_to(cr, w * 0.2, 2);
    cairo_line_to(cr, w - 2, 2);
    cairo_line_to(cr, w * 0.8, h - 2);
    cairo_line_to(cr, 2, h - 2);
    cairo_close_path(cr);
    // Dry soil is slightly translucent and has no outline, while wet soil is solid with a line of
    // 3.
    const Colour soil = dry ? rgb(0xd8b888, 0.92) : rgb(0x8a5a3a);
    cairo_save(cr);
    fillLine(cr, soil, dry ? 0 : 3);
    cairo_restore(cr);
    cairo_save(cr);
    // The fill has used the path up, so the same four corners are given again as the clip. It cuts
    // off the cracks and furrows, which are drawn without regard to the slanted edges.
    cairo_move_to(cr, w * 0.2, 2);
    cairo_line_to(cr, w - 2, 2);
    cairo_line_to(cr, w * 0.8, h - 2);
    cairo_line_to(cr, 2, h - 2);
    cairo_close_path(cr);
    cairo_clip(cr);
    if (dry) {
        // Cracks over the pale soil.
        Dice dice(3);
        for (int i = 0; i < 9; ++i) {
            // Each crack is a short random walk of four steps, wider than they are high, to suit
            // the flat view of the plot.
            double cx = dice.range(0.1, 0.9) * w, cy = dice.range(0.1, 0.9) * h;
            cairo_move_to(cr, cx, cy);
            for (int k = 0; k < 4; ++k) {
                cx += dice.range(-28, 28);
                cy += dice.range(-12, 12);
                cairo_line_to(cr, cx, cy);
            }
        }
        strokeLine(cr, rgb(0x8a6a40, 0.85), 2.2);
    } else {
        for (int i = 1; i < 4; ++i) {
            const double y = h * i / 4.0;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        strokeLine(cr, rgb(0x6a4026, 0.8), 5);
        for (int i = 1; i < 4; ++i) {
            const double y = h * i / 4.0 - 5;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        strokeLine(cr, rgb(0xa87550, 0.6), 2);
    }
    cairo_restore(cr);
}

void paintMound(cairo_t* cr, double w, double h) {
    soilHeap(cr, w * 0.06, h * 0.42, w * 0.88, h * 0.56);
    // The sprout
    cairo_move_to(cr, w * 0.5, h * 0.46);
    cairo_curve_to(cr, w * 0.5, h * 0.3, w * 0.5, h * 0.25, w * 0.51, h * 0.18);
    // Never thinner than 2 pixels, so the stem can still be seen in a very small picture.
    strokeLine(cr, rgb(0x3a8a30), std::max(2.0, w / 40));
    cairo_move_to(cr, w * 0.51, h * 0.2);
    cairo_curve_to(cr, w * 0.58, h * 0.02, w * 0.7, h * 0.06, w * 0.72, h * 0.1);
    cairo_curve_to(cr, w * 0.66, h * 0.24, w * 0.56, h * 0.24, w * 0.51, h * 0.2);
    fillLine(cr, rgb(0x6cc050), 1.5);
    cairo_move_to(cr, w * 0.5, h * 0.22);
    cairo_curve_to(cr, w * 0.43, h * 0.06, w * 0.32, h * 0.1, w * 0.3, h * 0.14);
    cairo_curve_to(cr, w * 0.36, h * 0.26, w * 0.45, h * 0.26, w * 0.5, h * 0.22);
    fillLine(cr, rgb(0x8ad068), 1.5);
}

void paintWaterShortage(cairo_t* cr, int frame, double w, double h) {
    // Two frames make the warning throb: on frame 2 the picture is 8 percent larger and the sign
    // turns from yellow to red. Any other number gives the calm state.
    const double grow = frame == 2 ? 1.08 : 1.0;
    cairo_save(cr);
    // Grows about the middle of the box, so the drop does not drift towards a corner.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, -w / 2, -h / 2);
    dropPath(cr, w * 0.42, h * 0.06, w * 0.3);
    fillLine(cr, rgb(0x58a8e8), 2);
    ellipse(cr, w * 0.34, h * 0.52, w * 0.06, h * 0.1);
    source(cr, rgb(0xffffff, 0.7));
    cairo_fill(cr);
    // The warning mark
    const double tx = w * 0.72, ty = h * 0.5, ts = w * 0.26;
    // An upright triangle with its tip at (tx, ty), painted over the lower right of the drop; the
    // stroke and the dot on it make the exclamation mark.
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx + ts, ty + ts * 0.95);
    cairo_line_to(cr, tx - ts, ty + ts * 0.95);
    cairo_close_path(cr);
    fillLine(cr, frame == 2 ? rgb(0xff5030) : rgb(0xf8c030), 2);
    cairo_move_to(cr, tx, ty + ts * 0.3);
    cairo_line_to(cr, tx, ty + ts * 0.62);
    strokeLine(cr, rgb(0x402010), w / 18);
    ellipse(cr, tx, ty + ts * 0.8, w / 36, w / 36);
    fillLine(cr, rgb(0x402010), 0);
    cairo_restore(cr);
}

void paintWateringCan(cairo_t* cr, double w, double h) {
    const Colour metal = rgb(0x6aa8dc);
    // Spout
    cairo_move_to(cr, w * 0.62, h * 0.62);
    cairo_line_to(cr, w * 0.92, h * 0.22);
    cairo_line_to(cr, w * 0.96, h * 0.27);
    cairo_line_to(cr, w * 0.68, h * 0.78);
    cairo_close_path(cr);
    fillLine(cr, metal, 2.5);
    cairo_save(cr);
    cairo_translate(cr, w * 0.94, h * 0.22);
    cairo_rotate(cr, -0.6);
    ellipse(cr, 0, 0, w * 0.05, h * 0.09);
    fillLine(cr, darker(metal, 0.15), 2);
    cairo_restore(cr);
    // Handle
    cairo_arc(cr, w * 0.36, h * 0.34, w * 0.2, PI, 2 * PI);
    strokeLine(cr, darker(metal, 0.4), w * 0.05);
    // Body
    roundRect(cr, w * 0.12, h * 0.34, w * 0.52, h * 0.58, w * 0.08);
    fillLine(cr, metal, 2.5);
    roundRect(cr, w * 0.16, h * 0.44, w * 0.08, h * 0.36, w * 0.04);
    source(cr, rgb(0xffffff, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.12, h * 0.8, w * 0.52, h * 0.05);
    source(cr, darker(metal, 0.25));
    cairo_fill(cr);
    // A paw print on the side
    ellipse(cr, w * 0.42, h * 0.64, w * 0.05, h * 0.05);
    // Three toes above the pad, in the same path, so the whole print has one even tone.
    for (int i = 0; i < 3; ++i)
        ellipse(cr, w * (0.36 + i * 0.06), h * 0.53, w * 0.02, h * 0.025);
    source(cr, rgb(0xffffff, 0.75));
    cairo_fill(cr);
}

void paintFishCoin(cairo_t* cr, const Picture& picture, int frame, double w, double h) {
    // Turns the coin by narrowing it: frames 1 to 5 give 1, 0.81, 0.31, 0.31 and 0.81, and frame 6
    // is full again, so five frames make a loop.
    const double squash = std::abs(std::cos((frame - 1) * PI / 5));
    cairo_save(cr);
    // The scaling is about the upright middle line, so the coin gets narrower in place.
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, std::max(0.25, squash), 1);
    cairo_translate(cr, -w / 2, 0);
    fishPath(cr, w * 0.05, h * 0.1, w * 0.9, h * 0.8);
    fillLine(cr, picture.fill, 1.5);
    ellipse(cr, w * 0.24, h * 0.44, w * 0.04, w * 0.04);
    fillLine(cr, rgb(0x303030), 0);
    cairo_move_to(cr, w * 0.42, h * 0.3);
    cairo_curve_to(cr, w * 0.48, h * 0.45, w * 0.48, h * 0.55, w * 0.42, h * 0.7);
    strokeLine(cr, darker(picture.fill, 0.3), 1.5);
    cairo_restore(cr);
    // The glint is outside the narrowing and keeps its shape. It moves right by 0.12 w a frame,
    // from 0.32 w at frame 1.
    starPath(cr, w * (0.2 + frame * 0.12), h * 0.22, h * 0.14, 0.3);
    source(cr, rgb(0xffffff, 0.9));
    cairo_fill(cr);
}

// Eight dots on a ring, larger and more solid from the first to the last, so that the ring seems
// to have a tail. count is the number of frames in one full turn and must not be 0.
void paintSpinner(cairo_t* cr, int frame, int count, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.34;
    for (int i = 0; i < 8; ++i) {
        // The dots are 45 degrees apart. Each frame adds 360 / count degrees; the usual count of 9
        // gives 40, and frame 9 looks the same as frame 0 would.
        const double a = i * PI / 4 + frame * PI * 2 / count;
        ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.2 * (0.4 + i * 0.09),
                r * 0.2 * (0.4 + i * 0.09));
        source(cr, rgb(0x7890c0, 0.3 + i * 0.09));
        cairo_fill(cr);
    }
    // A paw in the middle
    ellipse(cr, cx, cy + r * 0.15, r * 0.3, r * 0.25);
    for (int i = 0; i < 3; ++i)
        ellipse(cr, cx + (i - 1) * r * 0.24, cy - r * 0.22, r * 0.1, r * 0.12);
    source(cr, rgb(0xf8a0b0));
    cairo_fill(cr);
}

// The lucky figure of the gift hill, waving a fan: FRAME turns the fan.
void paintLuckyFigure(cairo_t* cr, const Picture& picture, int frame, double w, double h) {
    const Colour robe = picture.fill;
    ellipse(cr, w / 2, h * 0.68, w * 0.36, h * 0.3);
    fillLine(cr, robe, 2.5);
    ellipse(cr, w / 2, h * 0.34, w * 0.26, w * 0.26);
    fillLine(cr, rgb(0xfbe8d4), 2.5);
    // The arc runs over the top of the head only, and closing it with a straight line cuts off a
    // cap of hair.
    cairo_arc(cr, w / 2, h * 0.34, w * 0.26, PI * 1.05, PI * 1.95);
    cairo_close_path(cr);
    fillLine(cr, rgb(0x2a2020), 0);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + s * w * 0.13, h * 0.36);
        cairo_curve_to(cr, w / 2 + s * w * 0.1, h * 0.33, w / 2 + s * w * 0.06, h * 0.33,
                       w / 2 + s * w * 0.04, h * 0.36);
        strokeLine(cr, rgb(0x2a2020), 2);
    }
    cairo_move_to(cr, w * 0.45, h * 0.45);
    cairo_curve_to(cr, w * 0.48, h * 0.48, w * 0.52, h * 0.48, w * 0.55, h * 0.45);
    strokeLine(cr, rgb(0xc04040), 2);
    // The fan swings by 0.7 radians to both sides of -1.2. Frame 1 gives -1.2 + 0.78 * 0.7, about
    // -0.65.
    const double angle = -1.2 + std::sin(frame * 0.9) * 0.7;
    cairo_save(cr);
    cairo_translate(cr, w * 0.78, h * 0.6);
    cairo_rotate(cr, angle);
    // Starting the path at the centre makes the arc into a slice, with straight edges from the
    // centre to both its ends.
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, w * 0.24, -0.7, 0.7);
    cairo_close_path(cr);
    fillLine(cr, rgb(0xf8d040), 2);
    cairo_restore(cr);
    // The hand lies at the point the fan turns about and covers it.
    ellipse(cr, w * 0.78, h * 0.6, w * 0.05, w * 0.05);
    fillLine(cr, rgb(0xfbe8d4), 1.5);
    // The lucky knot on the robe
    starPath(cr, w / 2, h * 0.72, w * 0.08);
    fillLine(cr, rgb(0xf8d040), 1);
}

void paintLantern(cairo_t* cr, const Picture& picture, double w, double h) {
    // The glow comes first and shines out from behind the paper, at half strength whatever alpha
    // the picture's colour has.
    radialGlow(cr, w / 2, h * 0.5, w * 0.5, withAlpha(picture.fill, 0.5));
    cairo_move_to(cr, w * 0.25, h * 0.2);
    cairo_line_to(cr, w * 0.75, h * 0.2);
    cairo_line_to(cr, w * 0.68, h * 0.85);
    cairo_line_to(cr, w * 0.32, h * 0.85);
    cairo_close_path(cr);
    // The paper itself is always solid, even if the picture's colour is translucent.
    fillLine(cr, withAlpha(picture.fill, 1), 2);
    for (double t : {0.42, 0.58}) {
        cairo_move_to(cr, w * t, h * 0.2);
        // The ribs lean inwards with the narrowing sides, each to its own half.
        cairo_line_to(cr, w * (t + (t < 0.5 ? -0.03 : 0.03)), h * 0.85);
    }
    strokeLine(cr, rgb(0xc86020, 0.6), 1.5);
    ellipse(cr, w / 2, h * 0.8, w * 0.1, h * 0.05);
    source(cr, rgb(0xfff0a0));
    cairo_fill(cr);
}

void paintCloud(cairo_t* cr, const Picture& picture, double w, double h) {
    // The outline is stroked first so that the fill hides where the puffs overlap.
    cloudPath(cr, w * 0.03, h * 0.05, w * 0.94, h * 0.88);
    source(cr, rgb(0xc8dcec, 0.9));
    // Half of the 4 pixels lies inside the shape and goes under the fill, so 2 remain as the
    // visible outline.
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    source(cr, picture.fill);
    cairo_fill(cr);
}

void paintFan(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
    // The four blades are a quarter turn apart. Each is one curve that leaves the centre and comes
    // back to it, with unequal angles of 0.5 and 0.3, so that all of them bend the same way.
    for (int i = 0; i < 4; ++i) {
        const double a = i * PI / 2;
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + std::cos(a - 0.5) * r, cy + std::sin(a - 0.5) * r,
                       cx + std::cos(a + 0.3) * r, cy + std::sin(a + 0.3) * r, cx, cy);
        const uint32_t blades[] = {0xf06868, 0x58a8e8, 0xf8d040, 0x78c860};
        fillLine(cr, rgb(blades[i]), 2);
    }
    // The hub covers the point where the blades meet.
    ellipse(cr, cx, cy, r * 0.12, r * 0.12);
    fillLine(cr, rgb(0xffffff), 2);
}

void paintShootingStar(cairo_t* cr, double w, double h) {
    // The trail fades out to the right, from 0.9 at 0.2 w to nothing at the edge, so the star
    // flies to the left.
    cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.2, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.7, 0);
    // The star and the start of the trail are placed by the height, so a wider picture makes the
    // trail longer but leaves the star as it is.
    cairo_move_to(cr, h * 0.5, h * 0.2);
    cairo_line_to(cr, w, h * 0.45);
    cairo_line_to(cr, h * 0.5, h * 0.8);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    starPath(cr, h * 0.5, h * 0.5, h * 0.46);
    fillLine(cr, rgb(0xfff2a0), 1.5);
}

// The body without its wings; these are a figure of their own, "wing", so that they can be shown
// in two positions.
void paintStorkBody(cairo_t* cr, double w, double h) {
    ellipse(cr, w * 0.5, h * 0.56, w * 0.32, h * 0.3);
    fillLine(cr, rgb(0xffffff), 2);
    cairo_move_to(cr, w * 0.2, h * 0.56);
    cairo_line_to(cr, w * 0.02, h * 0.46);
    cairo_line_to(cr, w * 0.06, h * 0.7);
    cairo_close_path(cr);
    fillLine(cr, rgb(0x303030), 1.5);
    cairo_move_to(cr, w * 0.74, h * 0.5);
    cairo_curve_to(cr, w * 0.82, h * 0.4, w * 0.84, h * 0.3, w * 0.86, h * 0.22);
    // The neck is a thick white stroke along a curve. Head and body are no part of it, so its
    // width can change freely.
    strokeLine(cr, rgb(0xffffff), h * 0.12);
    ellipse(cr, w * 0.86, h * 0.2, w * 0.08, h * 0.14);
    fillLine(cr, rgb(0xffffff), 1.5);
    ellipse(cr, w * 0.88, h * 0.17, w * 0.015, w * 0.015);
    fillLine(cr, rgb(0x202020), 0);
    // The bundle it carries
    cairo_move_to(cr, w * 0.5, h * 0.8);
    cairo_line_to(cr, w * 0.5, h * 0.92);
    strokeLine(cr, rgb(0x8a6a40), 2);
}

// One wing of the stork, feathers spread ("up") or folded ("down"), black at the tips.
void paintWing(cairo_t* cr, double w, double h, bool up) {
    // One path for both positions, with the height of each point picked by up. Start and end use
    // the same pair of values, so the outline closes at the shoulder.
    cairo_move_to(cr, w * 0.04, h * (up ? 0.9 : 0.2));
    cairo_curve_to(cr, w * 0.3, h * (up ? 0.1 : 0.1), w * 0.7, h * 0.05, w * 0.96,
                   h * (up ? 0.12 : 0.5));
    cairo_curve_to(cr, w * 0.7, h * (up ? 0.5 : 0.9), w * 0.4, h * 0.9, w * 0.04,
                   h * (up ? 0.9 : 0.2));
    cairo_close_path(cr);
    // A weaker edge of 0.3 instead of 0.5 keeps the line round the white feathers soft.
    fillLine(cr, rgb(0xfafafa), 2, 0.3);
    for (int i = 0; i < 4; ++i) {
        const double t = 0.62 + i * 0.1;
        cairo_move_to(cr, w * t, h * (up ? 0.16 + i * 0.06 : 0.3 + i * 0.08));
        cairo_line_to(cr, w * (t + 0.12), h * (up ? 0.14 + i * 0.08 : 0.45 + i * 0.08));
    }
    strokeLine(cr, rgb(0x303030), h * 0.1);
}

// A cloth sack tied at the neck, silver fish spilling from the top.
void paintSack(cairo_t* cr, const Picture& picture, double w, double h, bool framed) {
    // The extra margin pulls in the sides and the foot, and also moves the neck and the fish down
    // by the same share.
    const double m = framed ? 0.1 : 0.04;
    cairo_move_to(cr, w * 0.34, h * (0.36 + m));
    cairo_curve_to(cr, w * (0.06 + m), h * 0.5, w * (0.1 + m), h * (0.96 - m), w * 0.5,
                   h * (0.96 - m));
    cairo_curve_to(cr, w * (0.9 - m), h * (0.96 - m), w * (0.94 - m), h * 0.5, w * 0.66,
                   h * (0.36 + m));
    cairo_close_path(cr);
    fillLine(cr, rgb(0xc89a60), w / 70);
    cairo_move_to(cr, w * 0.34, h * (0.38 + m));
    cairo_line_to(cr, w * 0.66, h * (0.38 + m));
    strokeLine(cr, rgb(0x8a5a30), w / 30);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The three fish lie above the neck, the middle one a little higher, and each turns about
        // its own place.
        cairo_translate(cr, w * (0.38 + i * 0.12), h * (0.27 + m - (i % 2) * 0.05));
        cairo_rotate(cr, -1.2 + i * 0.9);
        fishPath(cr, -w * 0.12, -h * 0.05, w * 0.24, h * 0.1);
        fillLine(cr, picture.fill, w / 100);
        cairo_restore(cr);
    }
    // The fish mark on the sack
    fishPath(cr, w * 0.36, h * 0.62, w * 0.28, h * 0.14);
    fillLine(cr, rgb(0xe8ecf2), w / 100);
}

void paintBulb(cairo_t* cr, const Picture& picture, double w, double h) {
    // The glow is behind the bulb and takes its colour, so one figure serves every colour of a
    // string of lights.
    radialGlow(cr, w / 2, h * 0.56, w * 0.5, withAlpha(picture.fill, 0.55));
    cairo_rectangle(cr, w * 0.42, h * 0.08, w * 0.16, h * 0.16);
    fillLine(cr, rgb(0x506048), 1);
    ellipse(cr, w / 2, h * 0.52, w * 0.22, h * 0.28);
    fillLine(cr, picture.fill, 1.2, 0.3);
    ellipse(cr, w * 0.44, h * 0.44, w * 0.06, h * 0.08);
    source(cr, rgb(0xffffff, 0.8));
    cairo_fill(cr);
}

// Declared ahead because the badge uses it before its definition.
void paintCamera(cairo_t* cr, double w, double h);

// "camera:badge": a small round camera badge in the frame's lower right corner. Camera mode
// centres the frame on a cat, so the badge sits at its side and leaves the face clear.
void paintCameraBadge(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * 0.17;
    // The centre is 1.25 r from both edges, so a gap of a quarter of r is left beside the badge.
    const double cx = w - r * 1.25, cy = h - r * 1.25;
    ellipse(cr, cx, cy, r, r);
    fillLine(cr, rgb(0xffffff, 0.95), 2.5);
    cairo_save(cr);
    // The camera gets a square of 1.6 r with its middle on the badge. Its body fills only the
    // inner 72 percent of the width, so its corners stay within the disc.
    cairo_translate(cr, cx - r * 0.8, cy - r * 0.8);
    paintCamera(cr, r * 1.6, r * 1.6);
    cairo_restore(cr);
}

void paintCamera(cairo_t* cr, double w, double h) {
    roundRect(cr, w * 0.14, h * 0.3, w * 0.72, h * 0.5, w * 0.1);
    // The body comes first and the raised top after it; the lens, a white disc with a dark one on
    // it, goes over both.
    fillLine(cr, rgb(0x506070, 0.9), 2.5);
    roundRect(cr, w * 0.36, h * 0.2, w * 0.28, h * 0.14, w * 0.04);
    fillLine(cr, rgb(0x506070, 0.9), 2);
    ellipse(cr, w / 2, h * 0.55, w * 0.18, w * 0.18);
    fillLine(cr, rgb(0xffffff), 2.5);
    ellipse(cr, w / 2, h * 0.55, w * 0.1, w * 0.1);
    fillLine(cr, rgb(0x304050), 0);
}

void paintPlantMarker(cairo_t* cr, double w, double h) {
    // An arrow that points down, in seven corners: the shaft from 0.3 w to 0.7 w, then the wider
    // head down to the tip at 0.9 h.
    cairo_move_to(cr, w * 0.3, h * 0.08);
    cairo_line_to(cr, w * 0.7, h * 0.08);
    cairo_line_to(cr, w * 0.7, h * 0.45);
    cairo_line_to(cr, w * 0.88, h * 0.45);
    cairo_line_to(cr, w * 0.5, h * 0.9);
    cairo_line_to(cr, w * 0.12, h * 0.45);
    cairo_line_to(cr, w * 0.3, h * 0.45);
    cairo_close_path(cr);
    fillLine(cr, rgb(0xf8e060), 2.5);
    ellipse(cr, w / 2, h * 0.36, w * 0.1, h * 0.13);
    fillLine(cr, rgb(0x8a5a30), 0);
}

void paintGift(cairo_t* cr, const Picture& picture, double w, double h) {
    roundRect(cr, w * 0.14, h * 0.4, w * 0.72, h * 0.5, w * 0.05);
    fillLine(cr, picture.fill, 2.5);
    // The lid is wider than the box and overlaps it by 0.04 h, so no gap shows between them.
    roundRect(cr, w * 0.08, h * 0.28, w * 0.84, h * 0.16, w * 0.04);
    fillLine(cr, lighter(picture.fill, 0.2), 2.5);
    // The ribbon covers lid and box in one strip, from the top of the lid to the foot of the box,
    // and so has to follow both.
    cairo_rectangle(cr, w * 0.44, h * 0.28, w * 0.12, h * 0.62);
    source(cr, rgb(0xf8d040));
    cairo_fill(cr);
    for (double s : {-1.0, 1.0}) {
        ellipse(cr, w / 2 + s * w * 0.14, h * 0.2, w * 0.14, h * 0.09);
    }
    fillLine(cr, rgb(0xf8d040), 2);
}

void paintGlobe(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    ellipse(cr, cx, cy, r, r);
    fillLine(cr, rgb(0x68b8e8), 3);
    ellipse(cr, cx - r * 0.3, cy - r * 0.2, r * 0.35, r * 0.3);
    ellipse(cr, cx + r * 0.35, cy + r * 0.3, r * 0.3, r * 0.25);
    source(cr, rgb(0x78c060));
    cairo_fill(cr);
    // An ellipse narrower than the globe stands for two meridians at once, and the straight line
    // is the equator. Both share the stroke.
    ellipse(cr, cx, cy, r * 0.45, r);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    strokeLine(cr, rgb(0xffffff, 0.7), 2);
}

void paintPuff(cairo_t* cr, const Picture& picture, double w, double h, bool sigh) {
    // The sigh is three puffs that grow and rise from left to right; the burp below is a round
    // cloud with stars.
    if (sigh) {
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, w * (0.25 + i * 0.25), h * (0.6 - i * 0.1), w * (0.1 + i * 0.03),
                    h * (0.16 + i * 0.04));
        }
        fillLine(cr, picture.fill, 1.5, 0.3);
        return;
    }
    for (int i = 0; i < 7; ++i) {
        // Seven puffs in a ring round a larger middle one. They share one path, so the fill covers
        // the centre without gaps.
        const double a = i * 2 * PI / 7;
        ellipse(cr, w / 2 + std::cos(a) * w * 0.24, h / 2 + std::sin(a) * h * 0.24, w * 0.16,
                h * 0.16);
    }
    ellipse(cr, w / 2, h / 2, w * 0.3, h * 0.3);
    fillLine(cr, picture.fill, 1.5, 0.3);
    for (int i = 0; i < 3; ++i)
        starPath(cr, w * (0.3 + i * 0.2), h * 0.5, w * 0.06);
    source(cr, rgb(0xf8c040));
    cairo_fill(cr);
}

void paintWindowPicture(cairo_t* cr, double w, double h) {
    // Leaves 2 pixels on each side, so that the frame's outline isn't cut off by the clip.
    drawWindow(cr, 2, 2, w - 4, h - 4, rgb(0xffffff), rgb(0xa8d8f4), false);
}

void paintTitle(cairo_t* cr, const Picture& picture, double w, double h) {
    // The home garden fills the whole picture first, and everything after it is laid on top.
    paintLandscape(cr, {"landscape", "home"}, w, h);
    cairo_save(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 60 + i * 180, h * 0.56);
        const char* ids[] = {"3", "7", "8"};
        // Each cat has a box of 160 pixels, set 180 apart. The outer ones sit still on frame 1,
        // and the middle one is on frame 4, where the paw is fully raised and the eyes are happy.
        paintCat(cr, {"cat", ids[i], "c", i == 1 ? "4" : "1"}, 160, 160, false);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // The sign board the title is written on, with a cat's paw at each end.
    roundRect(cr, w * 0.08, h * 0.215, w * 0.84, h * 0.12, 28);
    fillLine(cr, rgb(0xf0a050), 5);
    roundRect(cr, w * 0.11, h * 0.225, w * 0.78, h * 0.1, 22);
    strokeLine(cr, rgb(0xfff0d0, 0.8), 3);
    for (double px : {w * 0.15, w * 0.85}) {
        ellipse(cr, px, h * 0.285, 12, 10);
        // Three toes above each pad; the paws sit at 0.15 w and 0.85 w, near the two ends of the
        // board.
        for (int i = 0; i < 3; ++i)
            ellipse(cr, px + (i - 1) * 10, h * 0.262, 4.5, 5);
        source(cr, rgb(0xfff0d0));
        cairo_fill(cr);
    }
    (void)picture;
}

// "helppage:FIGURE,FIGURE...": a help page with its pictures in a row across the top, each
// figure written with "/" in place of ":" ("cat/1/c/1"); the page's text goes below them.
void paintHelpPage(cairo_t* cr, const Picture& picture, const std::string& figures, double w,
                   double h) {
    // 3 pixels of space for a line of 5, of which 2.5 lie outside the shape.
    roundRect(cr, 3, 3, w - 6, h - 6, 40);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Colour top = lighter(picture.fill, 0.3), bottom = picture.fill;
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, p);
    // The path is needed again for the border, so this cannot go through verticalGradient, which
    // clears it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    source(cr, darker(picture.fill, 0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    const std::vector<std::string> parts = split(figures, ',');
    // The figures share the width less 60, but none gets more than 190 pixels. With w = 640, three
    // would have 193 each and get 190, while four get 145. The max keeps an empty list from
    // dividing by zero.
    const double box = std::min(190.0, (w - 60) / std::max<size_t>(1, parts.size()));
    // Centres the row: three boxes of 190 in 640 leave 70, so it begins at 35.
    const double left = (w - box * parts.size()) / 2;
    for (size_t i = 0; i < parts.size(); ++i) {
        // A picture made up on the spot, with the defaults for everything else. It has no
        // background, so figures that look for a frame use their smaller margins.
        Picture one;
        one.width = static_cast<int>(box);
        one.height = static_cast<int>(box);
        one.fill = rgb(0xc8ccd4);
        one.figure = parts[i];
        // Slashes stand for colons because paintFigure has already split the page's own figure at
        // those.
        std::replace(one.figure.begin(), one.figure.end(), '/', ':');
        // A name such as "fishcoin/gold" asks for the golden coin. Frame 1 is put in its place,
        // since the word after the colon is not a number and number would throw.
        if (one.figure.rfind("fishcoin:g", 0) == 0) {
            one.fill = rgb(0xf0c030);
            one.figure = "fishcoin:1";
        } else if (one.figure.rfind("bowl", 0) == 0) {
            one.fill = rgb(0xd8a060);
        } else if (one.figure.rfind("gift", 0) == 0) {
            one.fill = rgb(0xe86080);
        }
        // Goes through the same dispatcher as any other picture, so each kind can be used on a
        // help page. The call saves the state and clips to its own box, and cannot paint over the
        // figure beside it.
        paintFigure(cr, one, left + box * i, 40);
    }
}

}  // namespace

// The names that paintFigure knows. The list is kept by hand next to the chain of comparisons
// below, so a new kind has to be added in both. The vector is made once, and the reference stays
// valid after that.
const std::vector<std::string>& figureKinds() {
    static const std::vector<std::string> kinds = {
        "cat",          "kitten",    "balloon", "friend",      "seedbag", "bowl",  "room",
        "roomitem",     "landscape", "soil",    "drysoil",     "mound",   "hole",  "watershortage",
        "can",          "fishcoin",  "spinner", "lucky",       "lantern", "cloud", "fan",
        "shootingstar", "stork",     "camera",  "plantmarker", "gift",    "globe", "burp",
        "sigh",         "window",    "title",   "helppage",    "wing",    "sack",  "bulb"};
    return kinds;
}

void paintFigure(cairo_t* cr, const Picture& picture, double x, double y) {
    const std::vector<std::string> args = split(picture.figure, ':');
    // An empty figure has no parts at all, and at then throws std::out_of_range instead of reading
    // past the vector.
    const std::string& kind = args.at(0);
    const double w = picture.width, h = picture.height;
    // A background that is more than half solid counts as a frame. Seed packet, bowl, room item
    // and sack then keep a wider margin.
    const bool framed = picture.hasBackground && picture.background.a > 0.5;
    cairo_save(cr);
    // From here on the painters see their box as (0, 0) to (w, h) and need not know where in a
    // sheet they are.
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    // Keeps a painter from reaching into the neighbouring frame; hills, clouds and snow do run
    // past the box. It also clears the rectangle from the path, so every painter begins with an
    // empty one.
    cairo_clip(cr);
    // Has to be asked before the general test for kittens, which would take it as well. The badge
    // form of the camera comes before the plain camera for the same reason.
    if (kind == "kitten" && word(args, 4, "") == "beside")
        paintCat(cr, args, h, h, true);  // in the frame's left square, beside its mother
    else if (kind == "cat" || kind == "kitten")
        paintCat(cr, args, w, h, kind == "kitten");
    else if (kind == "balloon")
        paintBalloon(cr, args, w, h);
    else if (kind == "friend")
        paintFriend(cr, args, w, h);
    else if (kind == "seedbag")
        paintSeedBag(cr, args, w, h, framed);
    else if (kind == "bowl")
        paintBowl(cr, picture, args, w, h, framed);
    else if (kind == "room")
        paintRoom(cr, number(args, 1, 0), w, h);
    else if (kind == "roomitem")
        paintRoomItem(cr, args, w, h, framed);
    else if (kind == "landscape")
        paintLandscape(cr, args, w, h);
    else if (kind == "soil" || kind == "drysoil")
        paintSoil(cr, w, h, kind == "drysoil");
    else if (kind == "mound")
        paintMound(cr, w, h);
    else if (kind == "hole") {
        // The hole is small enough to be drawn right here: a flat oval in the picture's own
        // colour, without an outline.
        ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.4);
        fillLine(cr, picture.fill, 0);
    } else if (kind == "watershortage")
        paintWaterShortage(cr, number(args, 1, 1), w, h);
    else if (kind == "can")
        paintWateringCan(cr, w, h);
    else if (kind == "fishcoin")
        paintFishCoin(cr, picture, number(args, 1, 1), w, h);
    else if (kind == "spinner")
        paintSpinner(cr, number(args, 1, 1), number(args, 2, 9), w, h);
    else if (kind == "lucky")
        paintLuckyFigure(cr, picture, number(args, 1, 1), w, h);
    else if (kind == "lantern")
        paintLantern(cr, picture, w, h);
    else if (kind == "cloud")
        paintCloud(cr, picture, w, h);
    else if (kind == "fan")
        paintFan(cr, w, h);
    else if (kind == "shootingstar")
        paintShootingStar(cr, w, h);
    else if (kind == "stork")
        paintStorkBody(cr, w, h);
    else if (kind == "camera" && word(args, 1, "") == "badge")
        paintCameraBadge(cr, w, h);
    else if (kind == "camera")
        paintCamera(cr, w, h);
    else if (kind == "plantmarker")
        paintPlantMarker(cr, w, h);
    else if (kind == "gift")
        paintGift(cr, picture, w, h);
    else if (kind == "globe")
        paintGlobe(cr, w, h);
    else if (kind == "burp" || kind == "sigh")
        paintPuff(cr, picture, w, h, kind == "sigh");
    else if (kind == "window")
        paintWindowPicture(cr, w, h);
    else if (kind == "helppage")
        paintHelpPage(cr, picture, picture.figure.substr(picture.figure.find(':') + 1), w, h);
    else if (kind == "wing")
        paintWing(cr, w, h, word(args, 1, "up") == "up");
    else if (kind == "sack")
        paintSack(cr, picture, w, h, framed);
    else if (kind == "bulb")
        paintBulb(cr, picture, w, h);
    else if (kind == "title")
        paintTitle(cr, picture, w, h);
    else
        throw std::invalid_argument("unknown figure " + kind);
    // Ends the shift and the clip, so the caller's context is as it was before the call.
    cairo_restore(cr);
}

}  // namespace artgen
