#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/documents/DocumentNode.h"
#include "engine/documents/NodeReader.h"
#include "engine/documents/Timeline.h"
#include "engine/documents/WidgetCallbackHandler.h"

namespace engine {

// Builds node trees from screen documents: JSON text found through the search paths
// ("main/MainScene.csb"). A node whose "class" is X is made by the reader registered as
// "XReader"; other nodes by their "type". Children are built after their parent's class
// init; widget callbacks are bound before createNode returns, through the nearest
// ancestor (walking up from the widget's parent to the root) that is a
// WidgetCallbackHandler. Parsed documents are kept per path; every load builds new nodes.
//
// Members of a node object, besides the common ones of NodeReader::setPropsWithOptions,
// "class", "callback": {"type": "Click|Touch|Event", "name"} and "children":
//   Sprite      "texture" (file) or "frame" (sprite-frame name), "flipX", "flipY"
//   Button      "normal", "pressed", "disabled" (file or frame), "title", "font", "fontSize",
//               "titleColor", "zoomScale"
//   Text        "text", "font", "fontSize", "textColor" [r, g, b(, a)], "hAlign"
//               (left|center|right), "vAlign" (top|center|bottom), "areaSize", "lineHeight",
//               "outlineSize", "outlineColor"
//   TextField   "placeholder", "placeholderColor", "text", "textColor", "font", "fontSize",
//               "maxLength", "password", "passwordChar", "hAlign", "vAlign", "areaSize"
//   Slider      "bar", "progress", "ball", "ballPressed", "ballDisabled", "percent"
//   ImageView   "texture" (file) or "frame"
//   Panel       "bgColor", or "bgStartColor" / "bgEndColor" / "bgColorVector" for a gradient;
//               "bgOpacity", "bgImage", "clipping"
//   ScrollView  the panel's, "innerSize", "direction" (none|vertical|horizontal|both),
//               "bounce", "inertia", "scrollBar"
//   ListView    the scroll view's, "margin", "gravity" (left|right|centerHorizontal|top|
//               bottom|centerVertical); children become items
//   PageView    the scroll view's; children become pages
//   WebView     "scalesPageToFit"
//   every widget "touchEnabled", "swallowTouches", "enabled", "bright", "ignoreSize" and
//               "layout": {"horizontal", "vertical", "stretchWidth", "stretchHeight",
//               "percentWidth", "percentHeight", "percentX", "percentY",
//               "margin": [left, top, right, bottom]} for ui::doLayout
//   ProjectNode "file": another document, built in place; this node's members win over its
//               root's
// Also "Node", "Layer" and "LayerColor". The root may hold a "timeline" (see Timeline):
// {"duration": frames, "speed", "loop", "tracks": [{"node", "property":
// "position|scale|rotation|opacity|visible|frame|color", "keys": [[frame, value, ease]]}]}.
class DocumentLoader {
public:
    // The factory hands out the reader (a game reader's getInstance); the loader does not
    // own readers and asks the factory each time it needs one.
    using ReaderFactory = std::function<NodeReader*()>;

    static DocumentLoader* getInstance();
    // Forgets the readers and the parsed documents; the next getInstance() starts anew.
    static void destroyInstance();

    // Registering a name again replaces its factory.
    void registerReader(const std::string& readerName, const ReaderFactory& factory);
    bool isReaderRegistered(const std::string& readerName) const;

    // The document's root (autoreleased), or null with one log line when the file is
    // missing, is not JSON, nests arrays and objects deeper than documents::MAX_JSON_DEPTH
    // (engine/documents/JsonDepth.h), or holds an unknown node type. A class without a registered
    // reader logs one line and is built as its "type".
    static Node* createNode(const std::string& path);
    // The document's timeline, autoreleased and not yet playing; null with one log line
    // when the document cannot be read. A document without one gives an empty timeline.
    static Timeline* createTimeline(const std::string& path);

    // The parsed document (shared with the cache), or null with one log line.
    std::shared_ptr<const Value> loadDocument(const std::string& path);
    void clearCache() { _documents.clear(); }

private:
    DocumentLoader() = default;
    struct Build;
    Node* buildDocument(const std::string& path, Build& build);
    Node* buildNode(const DocumentNode& options, Build& build);
    Node* makeNode(const DocumentNode& options, Build& build);
    Node* makeProjectNode(const DocumentNode& options, Build& build);
    void bindCallbacks(const Build& build) const;

    std::unordered_map<std::string, ReaderFactory> _readers;
    std::unordered_map<std::string, std::shared_ptr<const Value>> _documents;
};

}  // namespace engine
