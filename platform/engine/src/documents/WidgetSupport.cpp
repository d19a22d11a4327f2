/*
 * Creates UI widgets by type name and copies the members of a document description onto them. One
 * table of names and factories serves both the type test and the creation, so the two agree.
 * Applying properties casts the node to each known widget kind in turn, runs the matching
 * functions, then sets what all widgets share and finally the layout parameter. Plain members are
 * guarded by a presence check, so a widget keeps its current setting for whatever the description
 * omits.
 */
#include "WidgetSupport.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"
#include "engine/draw/Sprite.h"
#include "engine/frames/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace documents {

namespace {

using ui::TextureResType;

// The factory is a plain function pointer, so the lambdas in the table cannot capture anything.
struct WidgetKind {
    const char* type;
    Node* (*create)();
};

// A type added here becomes known to isWidgetType and createWidgetOfType together; its own members
// still need an apply function called from applyWidgetProperties. Each lambda casts to Node*
// because its return type must match the function pointer's.
const WidgetKind WIDGET_KINDS[] = {
    {"Widget", [] { return static_cast<Node*>(ui::Widget::create()); }},
    {"Button", [] { return static_cast<Node*>(ui::Button::create()); }},
    {"Text", [] { return static_cast<Node*>(ui::Text::create()); }},
    {"TextField", [] { return static_cast<Node*>(ui::TextField::create()); }},
    {"Slider", [] { return static_cast<Node*>(ui::Slider::create()); }},
    {"ImageView", [] { return static_cast<Node*>(ui::ImageView::create()); }},
    {"Panel", [] { return static_cast<Node*>(ui::Layout::create()); }},
    {"ScrollView", [] { return static_cast<Node*>(ui::ScrollView::create()); }},
    {"ListView", [] { return static_cast<Node*>(ui::ListView::create()); }},
    {"PageView", [] { return static_cast<Node*>(ui::PageView::create()); }},
    {"WebView", [] { return static_cast<Node*>(ui::WebView::create()); }},
};

// Clamps first and then rounds to nearest by adding a half before the cut: 127.6 becomes 128, 300
// becomes 255, and -4 becomes 0. The largest sum is 255.5, which still fits after truncation.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// [r, g, b] or [r, g, b, a].
Color4B readColor4(const DocumentNode& options, const std::string& key, const Color4B& fallback) {
    const Value& value = options.get(key);
    if (value.getType() != Value::Type::VECTOR) {
        return fallback;
    }
    const ValueVector& items = value.asValueVector();
    // A list that is too short yields the whole fallback, not a mix of given and default channels.
    if (items.size() < 3) {
        return fallback;
    }
    // Alpha is opaque unless given, whatever the fallback's alpha is: [255, 128, 0] gives 255,
    // 128, 0, 255.
    uint8_t alpha = items.size() > 3 ? channel(items[3].asFloat()) : 255;
    return Color4B(channel(items[0].asFloat()), channel(items[1].asFloat()),
                   channel(items[2].asFloat()), alpha);
}

// An unknown word yields the fallback. Callers pass the current alignment, so a misspelt value
// changes nothing.
TextHAlignment readHAlignment(const std::string& text, TextHAlignment fallback) {
    if (text == "left") {
        return TextHAlignment::LEFT;
    }
    if (text == "center") {
        return TextHAlignment::CENTER;
    }
    if (text == "right") {
        return TextHAlignment::RIGHT;
    }
    return fallback;
}

// Works like readHAlignment, with "top" and "bottom" as the outer words; "center" is valid on both
// axes.
TextVAlignment readVAlignment(const std::string& text, TextVAlignment fallback) {
    if (text == "top") {
        return TextVAlignment::TOP;
    }
    if (text == "center") {
        return TextVAlignment::CENTER;
    }
    if (text == "bottom") {
        return TextVAlignment::BOTTOM;
    }
    return fallback;
}

// Each member is independent, so a description may replace just one of the three state textures.
// Numbers and colours pass the button's current value as the fallback.
void applyButton(ui::Button* button, const DocumentNode& options) {
    if (options.has("normal")) {
        button->loadTextureNormal(options.getString("normal"));
    }
    if (options.has("pressed")) {
        button->loadTexturePressed(options.getString("pressed"));
    }
    if (options.has("disabled")) {
        button->loadTextureDisabled(options.getString("disabled"));
    }
    if (options.has("font")) {
        button->setTitleFontName(options.getString("font"));
    }
    if (options.has("fontSize")) {
        button->setTitleFontSize(options.getFloat("fontSize", button->getTitleFontSize()));
    }
    if (options.has("titleColor")) {
        button->setTitleColor(options.getColor("titleColor", button->getTitleColor()));
    }
    if (options.has("title")) {
        button->setTitleText(options.getString("title"));
    }
    if (options.has("zoomScale")) {
        button->setZoomScale(options.getFloat("zoomScale", button->getZoomScale()));
    }
}

void applyText(ui::Text* text, const DocumentNode& options) {
    if (options.has("font")) {
        text->setFontName(options.getString("font"));
    }
    if (options.has("fontSize")) {
        text->setFontSize(options.getFloat("fontSize", text->getFontSize()));
    }
    if (options.has("textColor")) {
        text->setTextColor(readColor4(options, "textColor", text->getTextColor()));
    }
    if (options.has("hAlign")) {
        text->setTextHorizontalAlignment(
            readHAlignment(options.getString("hAlign"), text->getTextHorizontalAlignment()));
    }
    if (options.has("vAlign")) {
        text->setTextVerticalAlignment(
            readVAlignment(options.getString("vAlign"), text->getTextVerticalAlignment()));
    }
    if (options.has("lineHeight")) {
        text->setLineHeight(options.getFloat("lineHeight", text->getLineHeight()));
    }
    // The size switches the outline on; outlineColor alone has no effect. Without a colour the
    // outline is black, not the text's colour.
    if (options.has("outlineSize")) {
        text->enableOutline(readColor4(options, "outlineColor", Color4B::BLACK),
                            options.getInt("outlineSize", 1));
    }
    if (options.has("areaSize")) {
        text->setTextAreaSize(options.getSize("areaSize"));
    }
    if (options.has("text")) {
        text->setString(options.getString("text"));
    }
}

void applyTextField(ui::TextField* field, const DocumentNode& options) {
    if (options.has("font")) {
        field->setFontName(options.getString("font"));
    }
    if (options.has("fontSize")) {
        field->setFontSize(options.getFloat("fontSize", field->getFontSize()));
    }
    if (options.has("textColor")) {
        field->setTextColor(readColor4(options, "textColor", field->getTextColor()));
    }
    if (options.has("placeholderColor")) {
        field->setPlaceHolderColor(
            readColor4(options, "placeholderColor", field->getPlaceHolderColor()));
    }
    if (options.has("hAlign")) {
        field->setTextHorizontalAlignment(
            readHAlignment(options.getString("hAlign"), field->getTextHorizontalAlignment()));
    }
    if (options.has("vAlign")) {
        field->setTextVerticalAlignment(
            readVAlignment(options.getString("vAlign"), field->getTextVerticalAlignment()));
    }
    // The presence of the member is what turns the limit on, whatever its number is. No value of
    // maxLength turns the limit off here.
    if (options.has("maxLength")) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(options.getInt("maxLength", field->getMaxLength()));
    }
    if (options.has("password")) {
        field->setPasswordEnabled(options.getBool("password"));
    }
    // Sets the masking text independently of the password switch, so giving passwordChar alone
    // does not call setPasswordEnabled.
    if (options.has("passwordChar")) {
        field->setPasswordStyleText(options.getString("passwordChar"));
    }
    if (options.has("areaSize")) {
        field->setTextAreaSize(options.getSize("areaSize"));
    }
    if (options.has("placeholder")) {
        field->setPlaceHolder(options.getString("placeholder"));
    }
    if (options.has("text")) {
        field->setString(options.getString("text"));
    }
}

// The three ball textures belong to separate states and are loaded independently. The percentage
// is read as an integer, with the slider's current one as the fallback.
void applySlider(ui::Slider* slider, const DocumentNode& options) {
    if (options.has("bar")) {
        slider->loadBarTexture(options.getString("bar"));
    }
    if (options.has("progress")) {
        slider->loadProgressBarTexture(options.getString("progress"));
    }
    if (options.has("ball")) {
        slider->loadSlidBallTextureNormal(options.getString("ball"));
    }
    if (options.has("ballPressed")) {
        slider->loadSlidBallTexturePressed(options.getString("ballPressed"));
    }
    if (options.has("ballDisabled")) {
        slider->loadSlidBallTextureDisabled(options.getString("ballDisabled"));
    }
    if (options.has("percent")) {
        slider->setPercent(options.getInt("percent", slider->getPercent()));
    }
}

void applyImageView(ui::ImageView* image, const DocumentNode& options) {
    // A file takes precedence: when both members are present, frame is ignored. The two differ in
    // the resource type, LOCAL for a file path and PLIST for a sprite-frame name.
    if (options.has("texture")) {
        image->loadTexture(options.getString("texture"), TextureResType::LOCAL);
    } else if (options.has("frame")) {
        image->loadTexture(options.getString("frame"), TextureResType::PLIST);
    }
}

void applyLayout(ui::Layout* layout, const DocumentNode& options) {
    // Either end colour is enough to select a gradient, and then bgColor is ignored. The type is
    // set along with the colours, so a description need not name it.
    if (options.has("bgStartColor") || options.has("bgEndColor")) {
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
        // An end that is not given keeps the layout's current colour for that end.
        layout->setBackGroundColor(
            options.getColor("bgStartColor", layout->getBackGroundStartColor()),
            options.getColor("bgEndColor", layout->getBackGroundEndColor()));
        // The direction is read only for a gradient; with a solid background the member is
        // ignored.
        if (options.has("bgColorVector")) {
            layout->setBackGroundColorVector(
                options.getVec2("bgColorVector", layout->getBackGroundColorVector()));
        }
    } else if (options.has("bgColor")) {
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
        layout->setBackGroundColor(options.getColor("bgColor", layout->getBackGroundColor()));
    }
    if (options.has("bgOpacity")) {
        // Read as an int and clamped before narrowing, because a direct cast to uint8_t would
        // wrap: 300 would become 44 instead of 255.
        int opacity = options.getInt("bgOpacity", layout->getBackGroundColorOpacity());
        layout->setBackGroundColorOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
    }
    if (options.has("bgImage")) {
        layout->setBackGroundImage(options.getString("bgImage"));
    }
    if (options.has("clipping")) {
        layout->setClippingEnabled(options.getBool("clipping"));
    }
}

// Writes direction only on a match, so the caller may use it only when the result is true.
bool readDirection(const std::string& text, ui::ScrollView::Direction* direction) {
    using Direction = ui::ScrollView::Direction;
    static const std::pair<const char*, Direction> NAMES[] = {
        {"none", Direction::NONE},
        {"vertical", Direction::VERTICAL},
        {"horizontal", Direction::HORIZONTAL},
        {"both", Direction::BOTH},
    };
    for (const auto& [name, value] : NAMES) {
        if (text == name) {
            *direction = value;
            return true;
        }
    }
    return false;
}

void applyScrollView(ui::ScrollView* view, const DocumentNode& options) {
    // Left uninitialised on purpose of the check below: it is read only after readDirection has
    // filled it. An unknown word leaves the view's direction as it was.
    ui::ScrollView::Direction direction;
    if (readDirection(options.getString("direction"), &direction)) {
        view->setDirection(direction);
    }
    if (options.has("bounce")) {
        view->setBounceEnabled(options.getBool("bounce"));
    }
    if (options.has("inertia")) {
        view->setInertiaScrollEnabled(options.getBool("inertia"));
    }
    if (options.has("scrollBar")) {
        view->setScrollBarEnabled(options.getBool("scrollBar"));
    }
    if (options.has("innerSize")) {
        // The inner container grows to the view: the view's own size comes first.
        if (options.has("size")) {
            view->setContentSize(options.getSize("size"));
        }
        view->setInnerContainerSize(options.getSize("innerSize"));
    }
}

// Follows the same contract as readDirection: gravity is written only when the word is known.
bool readGravity(const std::string& text, ui::ListView::Gravity* gravity) {
    using Gravity = ui::ListView::Gravity;
    // One list covers both axes, so the two centre values need separate words; a bare "center"
    // matches neither.
    static const std::pair<const char*, Gravity> NAMES[] = {
        {"left", Gravity::LEFT},
        {"right", Gravity::RIGHT},
        {"centerHorizontal", Gravity::CENTER_HORIZONTAL},
        {"top", Gravity::TOP},
        {"bottom", Gravity::BOTTOM},
        {"centerVertical", Gravity::CENTER_VERTICAL},
    };
    for (const auto& [name, value] : NAMES) {
        if (text == name) {
            *gravity = value;
            return true;
        }
    }
    return false;
}

void applyListView(ui::ListView* list, const DocumentNode& options) {
    if (options.has("margin")) {
        list->setItemsMargin(options.getFloat("margin", list->getItemsMargin()));
    }
    ui::ListView::Gravity gravity;
    // No presence check is needed, since a word outside the table leaves the list's gravity alone.
    if (readGravity(options.getString("gravity"), &gravity)) {
        list->setGravity(gravity);
    }
}

// Returns NONE for an unknown word instead of taking a fallback, because the parameter it fills is
// built from scratch and has no earlier value to keep.
ui::LayoutParameter::Horizontal readHorizontal(const std::string& text) {
    if (text == "left") {
        return ui::LayoutParameter::Horizontal::LEFT;
    }
    if (text == "right") {
        return ui::LayoutParameter::Horizontal::RIGHT;
    }
    if (text == "center") {
        return ui::LayoutParameter::Horizontal::CENTER;
    }
    return ui::LayoutParameter::Horizontal::NONE;
}

// The vertical counterpart of readHorizontal, with the same NONE result for an unknown word.
ui::LayoutParameter::Vertical readVertical(const std::string& text) {
    if (text == "top") {
        return ui::LayoutParameter::Vertical::TOP;
    }
    if (text == "bottom") {
        return ui::LayoutParameter::Vertical::BOTTOM;
    }
    if (text == "center") {
        return ui::LayoutParameter::Vertical::CENTER;
    }
    return ui::LayoutParameter::Vertical::NONE;
}

// "layout": {"horizontal", "vertical", "stretchWidth", "stretchHeight", "percentWidth",
// "percentHeight", "percentX", "percentY", "margin": [left, top, right, bottom]}.
void applyLayoutParameter(ui::Widget* widget, const DocumentNode& options) {
    const ValueMap* description = nullptr;
    // Without a layout object the widget keeps the layout parameter it already has.
    if (!options.getObject("layout", &description)) {
        return;
    }
    // Wraps the nested object so it can be read with the same typed getters, and carries over the
    // path of the enclosing document.
    DocumentNode layout(*description, options.getDocumentPath());
    // Starts from defaults, not from the widget's current parameter. A layout object therefore
    // replaces the earlier one as a whole, and members it omits do not survive from before.
    ui::LayoutParameter parameter;
    parameter.horizontal = readHorizontal(layout.getString("horizontal"));
    parameter.vertical = readVertical(layout.getString("vertical"));
    parameter.stretchWidth = layout.getBool("stretchWidth");
    parameter.stretchHeight = layout.getBool("stretchHeight");
    // Presence is recorded apart from the number, so percentWidth: 0 enables a width of zero
    // percent while an absent member leaves the percentage disabled. The other three percentages
    // work the same way.
    parameter.percentWidthEnabled = layout.has("percentWidth");
    parameter.percentWidth = layout.getFloat("percentWidth");
    parameter.percentHeightEnabled = layout.has("percentHeight");
    parameter.percentHeight = layout.getFloat("percentHeight");
    parameter.percentPositionXEnabled = layout.has("percentX");
    parameter.percentX = layout.getFloat("percentX");
    parameter.percentPositionYEnabled = layout.has("percentY");
    parameter.percentY = layout.getFloat("percentY");
    const ValueVector& margin = layout.get("margin").asValueVector();
    // The margin counts only with all four sides, in the order left, top, right, bottom. A list of
    // any other length leaves the default margin.
    if (margin.size() == 4) {
        parameter.margin = ui::Margin(margin[0].asFloat(), margin[1].asFloat(), margin[2].asFloat(),
                                      margin[3].asFloat());
    }
    widget->setLayoutParameter(parameter);
}

}  // namespace

// The comparison is exact and case-sensitive: "Button" is a widget type, "button" is not.
bool isWidgetType(const std::string& type) {
    return std::any_of(std::begin(WIDGET_KINDS), std::end(WIDGET_KINDS),
                       [&](const WidgetKind& kind) { return type == kind.type; });
}

// Searches the same table as isWidgetType, so a type accepted there finds its factory here.
Node* createWidgetOfType(const std::string& type) {
    for (const WidgetKind& kind : WIDGET_KINDS) {
        if (type == kind.type) {
            return kind.create();
        }
    }
    return nullptr;
}

void applyWidgetProperties(Node* node, const DocumentNode& options) {
    auto* widget = dynamic_cast<ui::Widget*>(node);
    // A null node also ends here, since dynamic_cast of a null pointer gives null.
    if (!widget) {
        return;
    }
    // These are separate tests, not an else chain, so a widget whose class derives from another
    // one listed gets the members of both. Layout, ScrollView and ListView run in that order,
    // which lets the later function have the last word on shared settings.
    if (auto* button = dynamic_cast<ui::Button*>(widget)) {
        applyButton(button, options);
    }
    if (auto* text = dynamic_cast<ui::Text*>(widget)) {
        applyText(text, options);
    }
    if (auto* field = dynamic_cast<ui::TextField*>(widget)) {
        applyTextField(field, options);
    }
    if (auto* slider = dynamic_cast<ui::Slider*>(widget)) {
        applySlider(slider, options);
    }
    if (auto* image = dynamic_cast<ui::ImageView*>(widget)) {
        applyImageView(image, options);
    }
    if (auto* layout = dynamic_cast<ui::Layout*>(widget)) {
        applyLayout(layout, options);
    }
    if (auto* view = dynamic_cast<ui::ScrollView*>(widget)) {
        applyScrollView(view, options);
    }
    if (auto* list = dynamic_cast<ui::ListView*>(widget)) {
        applyListView(list, options);
    }
    // The web view has a single member of its own, so it is applied in place without a separate
    // function.
    if (auto* web = dynamic_cast<ui::WebView*>(widget); web && options.has("scalesPageToFit")) {
        web->setScalesPageToFit(options.getBool("scalesPageToFit"));
    }

    // From here on the members apply to every widget kind. They run after the kind's own members,
    // and each passes the current state as the fallback.
    if (options.has("ignoreSize")) {
        widget->ignoreContentAdaptWithSize(
            options.getBool("ignoreSize", widget->isIgnoreContentAdaptWithSize()));
    }
    if (options.has("touchEnabled")) {
        widget->setTouchEnabled(options.getBool("touchEnabled", widget->isTouchEnabled()));
    }
    if (options.has("swallowTouches")) {
        widget->setSwallowTouches(options.getBool("swallowTouches", widget->isSwallowTouches()));
    }
    if (options.has("enabled")) {
        widget->setEnabled(options.getBool("enabled", widget->isEnabled()));
    }
    if (options.has("bright")) {
        widget->setBright(options.getBool("bright", widget->isBright()));
    }
    // Called unconditionally because it does its own check for the layout member.
    applyLayoutParameter(widget, options);
}

void showWidgetFrame(Node* node, const std::string& name) {
    if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        // The name alone does not tell a frame from a file, so the cache decides: a name found
        // there is loaded as PLIST, any other as a LOCAL file. A frame that is not yet in the
        // cache is therefore treated as a path.
        bool isFrame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
        image->loadTexture(name, isFrame ? TextureResType::PLIST : TextureResType::LOCAL);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        // Only the normal state's picture changes; the pressed and disabled ones stay as they
        // were. Nodes that are neither image views nor buttons are left alone.
        button->loadTextureNormal(name);
    }
}

}  // namespace documents
}  // namespace engine
