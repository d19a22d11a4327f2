/*
 * Turns JSON documents into node trees and timelines, caching parsed documents by full path.
 * createNode works in two phases that share one Build: buildDocument and buildNode recurse through
 * the description, with makeNode choosing how a node is made, and then bindCallbacks connects the
 * widgets noted on the way. A ProjectNode leads the recursion back into buildDocument with the
 * same Build, so embedded documents share the cycle check and the callback list. One node that
 * cannot be made fails the whole tree.
 */
#include "engine/documents/DocumentLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Widget.h"

#include "JsonValue.h"
#include "TimelineData.h"

namespace engine {

namespace {

DocumentLoader* s_instance = nullptr;

// Only a is folded, so b must be given in lower case: "Click" matches "click".
bool sameWord(const std::string& a, const char* b) {
    std::string lower(a);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == b;
}

// Reads the type-specific members and the common ones: the base reader, shared.
NodeReader& baseReader() {
    static NodeReader reader;
    return reader;
}

}  // namespace

// State of one createNode call, handed by reference through the nested documents.
struct DocumentLoader::Build {
    struct Callback {
        // Not retained here: bindCallbacks uses it within the same createNode call that built the
        // widget.
        ui::Widget* widget;
        std::string type;
        std::string name;
    };
    std::vector<std::string> openDocuments;  // full paths being built, outermost first
    std::vector<Callback> callbacks;
};

DocumentLoader* DocumentLoader::getInstance() {
    if (!s_instance) {
        s_instance = new DocumentLoader();
    }
    return s_instance;
}

// Resetting the pointer lets the next getInstance make a new loader.
void DocumentLoader::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// A second registration under the same name replaces the first. makeNode looks up the class name
// plus "Reader", so a class "Gauge" needs the name "GaugeReader".
void DocumentLoader::registerReader(const std::string& readerName, const ReaderFactory& factory) {
    _readers[readerName] = factory;
}

bool DocumentLoader::isReaderRegistered(const std::string& readerName) const {
    return _readers.count(readerName) > 0;
}

// Returns null after logging when the document cannot be used. Failures are not cached, so a later
// call tries the file again.
std::shared_ptr<const Value> DocumentLoader::loadDocument(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        log("DocumentLoader: no document \"%s\"", path.c_str());
        return nullptr;
    }
    // The key is the resolved path, so different names for one file share a single parsed
    // document.
    auto cached = _documents.find(fullPath);
    if (cached != _documents.end()) {
        return cached->second;
    }

    std::string text;
    if (!files->getContents(fullPath, &text)) {
        log("DocumentLoader: cannot read \"%s\"", fullPath.c_str());
        return nullptr;
    }
    auto document = std::make_shared<Value>();
    std::string error;
    if (!documents::parseJson(text, document.get(), &error)) {
        log("DocumentLoader: \"%s\" is not JSON: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Callers take asValueMap of the result without checking its type, so other roots must be
    // turned away here.
    if (document->getType() != Value::Type::MAP) {
        log("DocumentLoader: \"%s\": the root is not an object", path.c_str());
        return nullptr;
    }
    _documents[fullPath] = document;
    return document;
}

Node* DocumentLoader::createNode(const std::string& path) {
    DocumentLoader* loader = getInstance();
    Build build;
    Node* root = loader->buildDocument(path, build);
    if (root) {
        loader->bindCallbacks(build);
    }
    return root;
}

// Null means that the document could not be loaded. A document without a timeline object still
// gives a Timeline, one with default data, so callers can tell the two cases apart.
Timeline* DocumentLoader::createTimeline(const std::string& path) {
    std::shared_ptr<const Value> document = getInstance()->loadDocument(path);
    if (!document) {
        return nullptr;
    }
    const ValueMap& root = document->asValueMap();
    auto member = root.find("timeline");
    if (member == root.end() || member->second.getType() != Value::Type::MAP) {
        log("DocumentLoader: \"%s\" has no timeline", path.c_str());
        return Timeline::create(std::make_shared<TimelineData>());
    }
    return Timeline::create(documents::parseTimeline(member->second.asValueMap(), path));
}

Node* DocumentLoader::buildDocument(const std::string& path, Build& build) {
    // Held here: a reader may load other documents while this one is being built.
    std::shared_ptr<const Value> document = loadDocument(path);
    if (!document) {
        return nullptr;
    }
    auto& open = build.openDocuments;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    // The list holds only the documents on the current path of embedding. If a embeds b and b
    // embeds a, the list is [a, b] when a comes up again, and the build fails instead of recursing
    // forever.
    if (std::find(open.begin(), open.end(), fullPath) != open.end()) {
        log("DocumentLoader: \"%s\" embeds itself", path.c_str());
        return nullptr;
    }
    open.push_back(fullPath);
    Node* root = buildNode(DocumentNode(document->asValueMap(), path), build);
    // Removing the path lets the same document be embedded again beside this one; only nesting
    // within itself is refused.
    open.pop_back();
    return root;
}

Node* DocumentLoader::buildNode(const DocumentNode& options, Build& build) {
    Node* node = makeNode(options, build);
    if (!node) {
        return nullptr;
    }

    // The callback is only noted here. This node joins its parent after buildNode returns, so the
    // ancestors that bindCallbacks searches are not there yet. A bad callback is logged and costs
    // the node nothing else.
    const ValueMap* callback = nullptr;
    if (options.getObject("callback", &callback)) {
        DocumentNode description(*callback, options.getDocumentPath());
        std::string type = description.getString("type");
        std::string name = description.getString("name");
        auto* widget = dynamic_cast<ui::Widget*>(node);
        if (!widget) {
            log("DocumentLoader: \"%s\": \"%s\" has a callback but is not a widget",
                options.getDocumentPath().c_str(), node->getName().c_str());
        } else if (!sameWord(type, "click") && !sameWord(type, "touch") &&
                   !sameWord(type, "event")) {
            log("DocumentLoader: \"%s\": unknown callback type \"%s\"",
                options.getDocumentPath().c_str(), type.c_str());
        } else if (!name.empty()) {
            build.callbacks.push_back({widget, type, name});
        }
    }

    for (const DocumentNode& childOptions : options.getChildren()) {
        Node* child = buildNode(childOptions, build);
        // A child that fails abandons this node too, and the null travels up to createNode, which
        // then binds nothing.
        if (!child) {
            return nullptr;
        }
        // Scroll, list and page views take document children as content, items or pages.
        node->addChild(child);
    }
    return node;
}

Node* DocumentLoader::makeNode(const DocumentNode& options, Build& build) {
    std::string type = options.getType();
    if (type == "ProjectNode") {
        return makeProjectNode(options, build);
    }

    std::string className = options.getClassName();
    if (!className.empty()) {
        std::string readerName = className + "Reader";
        // A registered reader takes precedence over the type. If it makes no node the build fails,
        // whereas a class without a reader falls through to the type below.
        auto found = _readers.find(readerName);
        if (found != _readers.end()) {
            // A copy: the reader may register other readers while it makes the node.
            ReaderFactory factory = found->second;
            // An empty factory and a factory that returns null end alike, with no node.
            NodeReader* reader = factory ? factory() : nullptr;
            Node* node = reader ? reader->createNodeWithOptions(options) : nullptr;
            if (!node) {
                log("DocumentLoader: \"%s\": the reader \"%s\" made no node",
                    options.getDocumentPath().c_str(), readerName.c_str());
            }
            return node;
        }
        log("DocumentLoader: \"%s\": no reader \"%s\"; the node is built as a %s",
            options.getDocumentPath().c_str(), readerName.c_str(), type.c_str());
    }
    if (!NodeReader::isKnownType(type)) {
        log("DocumentLoader: \"%s\": unknown node type \"%s\"", options.getDocumentPath().c_str(),
            type.c_str());
        return nullptr;
    }
    return baseReader().createNodeWithOptions(options);
}

// The embedded document is built in full, with its own children, before the placement is applied
// to its root. Children listed under the ProjectNode are then added by buildNode after those.
Node* DocumentLoader::makeProjectNode(const DocumentNode& options, Build& build) {
    std::string file = options.getString("file");
    if (file.empty()) {
        log("DocumentLoader: \"%s\": a ProjectNode without \"file\"",
            options.getDocumentPath().c_str());
        return nullptr;
    }
    Node* root = buildDocument(file, build);
    // The placement in this document wins over the embedded root's own.
    if (root) {
        baseReader().setPropsWithOptions(root, options);
    }
    return root;
}

// Must run once the tree is complete, since it finds handlers by walking up through parents.
void DocumentLoader::bindCallbacks(const Build& build) const {
    for (const Build::Callback& callback : build.callbacks) {
        WidgetCallbackHandler* handler = nullptr;
        // The search starts at the parent, so a widget does not handle its own callback, and the
        // nearest handler wins. If that one returns no function for the name, farther ancestors
        // are not asked.
        for (Node* node = callback.widget->getParent(); node && !handler;
             node = node->getParent()) {
            handler = dynamic_cast<WidgetCallbackHandler*>(node);
        }
        if (!handler) {
            continue;
        }
        if (sameWord(callback.type, "click")) {
            if (auto function = handler->onLocateClickCallback(callback.name)) {
                callback.widget->addClickEventListener(function);
            }
        } else if (sameWord(callback.type, "touch")) {
            if (auto function = handler->onLocateTouchCallback(callback.name)) {
                callback.widget->addTouchEventListener(function);
            }
        } else if (auto function = handler->onLocateEventCallback(callback.name)) {
            callback.widget->addEventListener(function);
        }
    }
}

}  // namespace engine
