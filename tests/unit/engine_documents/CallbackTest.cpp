/*
 * Loads small documents and checks that a widget's named callback is looked up on the nearest
 * enclosing handler. The two popup classes and the inner panel answer some names with lambdas and
 * others with nullptr, and readers registered in SetUp let the loader build them. Each lambda
 * writes through note into the trace of the running fixture, so a test taps widgets and compares
 * the whole trace, order included. Names that find no answer, and a document with no handler, must
 * leave the widgets intact but without an action.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/Button.h"

#include "DocumentFixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;
// The lambdas capture nothing, so they reach the fixture's trace through this pointer. It is set
// in SetUp and null outside a test, where note drops its entry.
Trace* g_trace = nullptr;

void note(const std::string& entry) {
    if (g_trace) {
        g_trace->push_back(entry);
    }
}

// A null sender and one that is no Node both give "?", as dynamic_cast yields null for either.
std::string senderName(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    return node ? node->getName() : "?";
}

// A screen base with its own names; a derived screen answers its names first.
class BasePopup : public Layer, public WidgetCallbackHandler {
public:
    std::function<void(Ref*)> onLocateClickCallback(const std::string& name) override {
        if (name == "close") {
            return [](Ref* sender) { note("base close " + senderName(sender)); };
        }
        return nullptr;
    }
    std::function<void(Ref*, ui::Widget::TouchEventType)> onLocateTouchCallback(
        const std::string& name) override {
        if (name == "onHold") {
            return [](Ref*, ui::Widget::TouchEventType type) {
                // The touch type is recorded as its number: the down and up of one tap become
                // "hold 0" and "hold 2".
                note("hold " + std::to_string(static_cast<int>(type)));
            };
        }
        return nullptr;
    }
};

class DerivedPopup : public BasePopup {
public:
    ENGINE_CREATE_FUNC(DerivedPopup)
    std::function<void(Ref*)> onLocateClickCallback(const std::string& name) override {
        if (name == "onDerived") {
            return [](Ref* sender) { note("derived " + senderName(sender)); };
        }
        // Names unknown here go on to the base, which is how "close" still gets its answer from
        // BasePopup. Without this call the override would hide the base's names.
        return BasePopup::onLocateClickCallback(name);
    }
    std::function<void(Ref*, int)> onLocateEventCallback(const std::string& name) override {
        if (name == "onSlide") {
            return [](Ref*, int kind) { note("event " + std::to_string(kind)); };
        }
        return nullptr;
    }
};

class InnerPanel : public Node, public WidgetCallbackHandler {
public:
    ENGINE_CREATE_FUNC(InnerPanel)
    std::function<void(Ref*)> onLocateClickCallback(const std::string& name) override {
        if (name == "close") {
            return [](Ref*) { note("inner close"); };
        }
        return nullptr;
    }
};

// Readers in the game's shape: one per process, made and dropped by the game.
template <typename T>
class ReaderOf : public NodeReader {
public:
    static ReaderOf* getInstance() {
        // Made on the first call and kept until the process ends, so the pointer handed to the
        // loader stays valid from one test to the next.
        static ReaderOf reader;
        return &reader;
    }
    Node* createNodeWithOptions(const DocumentNode& options) override {
        T* node = T::create();
        setPropsWithOptions(node, options);
        return node;
    }
};

class CallbackTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        g_trace = &trace;
        DocumentLoader* loader = DocumentLoader::getInstance();
        // Readers must be known before load; a class without one is built as its plain type and
        // would have no lookups to call.
        loader->registerReader("DerivedPopupReader", ReaderOf<DerivedPopup>::getInstance);
        loader->registerReader("InnerPanelReader", ReaderOf<InnerPanel>::getInstance);
    }
    void TearDown() override {
        // Cleared first, so a callback that runs during the base's teardown records nothing.
        g_trace = nullptr;
        DocumentTest::TearDown();
    }
    Trace trace;
};

TEST_F(CallbackTest, WidgetsCallTheLookupsOfTheNearestHandler) {
    Node* root = load("callbacks/DerivedPopup.csb");
    ASSERT_NE(dynamic_cast<DerivedPopup*>(root), nullptr);

    tap(find(root, "OwnButton"));
    tap(find(root, "close"));  // named after its callback
    tap(find(root, "Deep/DeepButton"));
    // InnerPanel is closer to this button than the popup, so its own "close" answers and the
    // popup's is not called.
    tap(find(root, "Nested/InnerClose"));
    tap(find(root, "HoldButton"));
    EXPECT_EQ(trace, (Trace{"derived OwnButton", "base close close", "derived DeepButton",
                            "inner close", "hold 0", "hold 2"}));

    auto* eventButton = find<ui::Button>(root, "EventButton");
    ASSERT_NE(eventButton, nullptr);
    // "onSlide" is answered by the event lookup alone, so the button gets an event listener and no
    // click listener.
    EXPECT_TRUE(eventButton->hasEventListener());
    EXPECT_FALSE(eventButton->hasClickEventListener());
    EXPECT_EQ(eventButton->getCallbackName(), "onSlide");
    EXPECT_EQ(eventButton->getCallbackType(), "Event");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CallbackTest, AnUnknownNameLeavesTheWidgetWithoutAnAction) {
    Node* root = load("callbacks/DerivedPopup.csb");
    ASSERT_NE(root, nullptr);
    auto* stranger = find<ui::Button>(root, "Stranger");
    ASSERT_NE(stranger, nullptr);
    EXPECT_FALSE(stranger->hasClickEventListener());
    EXPECT_FALSE(stranger->hasTouchEventListener());
    // A tap with no listener must pass quietly: no crash and no trace entry.
    tap(stranger);
    EXPECT_TRUE(trace.empty());
}

TEST_F(CallbackTest, WithoutAHandlerWidgetsKeepTheirNamesButNoAction) {
    Node* root = load("callbacks/NoHandler.csb");
    ASSERT_NE(root, nullptr);
    auto* button = find<ui::Button>(root, "close");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->hasClickEventListener());
    // A callback on a node that is no widget is reported once and leaves the node as named.
    EXPECT_NE(find(root, "NotAWidget"), nullptr);
    // The single line belongs to the node that is no widget; a missing handler is not logged.
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("not a widget"), std::string::npos);
}

}  // namespace
