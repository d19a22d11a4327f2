#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// Pages side by side, left to right, each the size of the view. A drag moves the pages with
// the finger; on release a drag farther than the scroll threshold (a quarter of the width
// unless set) turns to the neighbouring page in that direction, a shorter one slides back.
// The widget-event listener gets TURNING once the pages have settled after a swipe or a
// scrollToPage, with getCurrentPageIndex already naming the page; setCurrentPageIndex
// jumps without an event. Widgets added with addChild become pages. Scroll events go to the
// scroll-view listener.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING = 0 };
    static constexpr float PAGE_TURN_SECONDS = 0.3f;

    ENGINE_CREATE_FUNC(PageView)
    bool init() override;

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void addPage(Widget* page);
    // An index past the end appends.
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    std::vector<Widget*> getPages() const;
    // Null outside 0..count-1.
    Widget* getPage(int index) const;
    size_t getPageCount() const { return _pages.size(); }

    // -1 without pages.
    int getCurrentPageIndex() const { return _currentPage; }
    void setCurrentPageIndex(int index);
    void scrollToPage(int index, float seconds = PAGE_TURN_SECONDS);

    // Points of drag that turn a page; 0 means a quarter of the width.
    void setCustomScrollThreshold(float points) { _scrollThreshold = points; }
    float getCustomScrollThreshold() const { return _scrollThreshold; }

    // Pages only go sideways.
    void setDirection(Direction direction) override;

protected:
    PageView();
    void handleRelease(const Vec2& worldPoint) override;
    void onAutoScrollEnded() override;
    void onSizeChanged() override;
    bool sendsScrollEventsToWidgetListener() const override { return false; }
    void insertPageAt(Widget* page, int index, int localZOrder);
    void forgetPage(const Node* child);
    void layoutPages();
    Vec2 pagePosition(int index) const;
    float turnThreshold() const;

    std::vector<RefPtr<Widget>> _pages;
    int _currentPage = -1;
    float _scrollThreshold = 0;
    bool _turningPending = false;
};

}  // namespace ui
}  // namespace engine
