/*
 * Shows full-size pages side by side in a horizontal scroll view and turns between them. Pages are
 * children of the inner container and also entries in _pages, which fixes their order;
 * _currentPage is an index into that list, or -1 when it is empty. Adding, removing and resizing
 * end in layoutPages(), which sizes and places the pages again. Letting go of a drag picks the
 * current page or a neighbour and slides to it, and the end of that slide sends TURNING.
 */
#include "engine/ui/PageView.h"

#include <algorithm>

namespace engine {
namespace ui {

PageView::PageView() {
    _direction = Direction::HORIZONTAL;
    _inertiaEnabled = false;
    _bounceEnabled = true;
}

bool PageView::init() {
    return ScrollView::init();
}

// The argument is ignored, since pagePosition() and layoutPages() place pages along x only.
void PageView::setDirection(Direction) {
    ScrollView::setDirection(Direction::HORIZONTAL);
}

// --- pages --------------------------------------------------------------------------

void PageView::addChild(Node* child, int localZOrder) {
    auto* page = dynamic_cast<Widget*>(child);
    if (page) {
        insertPageAt(page, int(_pages.size()), localZOrder);
    } else {
        ScrollView::addChild(child, localZOrder);
    }
}

void PageView::addPage(Widget* page) {
    insertPage(page, int(_pages.size()));
}

void PageView::insertPage(Widget* page, int index) {
    if (page)
        insertPageAt(page, index, page->getLocalZOrder());
}

void PageView::insertPageAt(Widget* page, int index, int localZOrder) {
    ScrollView::addChild(page, localZOrder);  // logs a page that has a parent already
    // A page that the container did not take stays out of the list too.
    if (page->getParent() != _innerContainer)
        return;
    index = std::clamp(index, 0, int(_pages.size()));
    _pages.insert(_pages.begin() + index, RefPtr<Widget>(page));
    if (_currentPage < 0) {
        _currentPage = 0;
    } else if (index <= _currentPage && _pages.size() > 1) {
        ++_currentPage;  // the page shown stays the one shown
    }
    layoutPages();
}

void PageView::removeChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    // Forgotten before the removal, so that code run by the removal no longer finds the child in
    // _pages; keep holds it until the end.
    forgetPage(child);
    ScrollView::removeChild(child, cleanup);
    layoutPages();
}

void PageView::removePage(Widget* page) {
    if (page)
        removeChild(page, true);
}

void PageView::removePageAtIndex(int index) {
    removePage(getPage(index));
}

void PageView::removeAllPages() {
    // The local list keeps the pages alive through the loop. Children that are not pages stay in
    // the container, unlike in removeAllChildrenWithCleanup().
    std::vector<RefPtr<Widget>> pages = std::move(_pages);
    _pages.clear();
    for (const auto& page : pages) {
        if (page->getParent() == _innerContainer)
            _innerContainer->removeChild(page.get(), true);
    }
    _currentPage = -1;
    layoutPages();
}

void PageView::removeAllChildrenWithCleanup(bool cleanup) {
    _pages.clear();
    _currentPage = -1;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    layoutPages();
}

void PageView::forgetPage(const Node* child) {
    auto it = std::find_if(_pages.begin(), _pages.end(),
                           [child](const RefPtr<Widget>& page) { return page.get() == child; });
    if (it == _pages.end())
        return;
    int index = int(it - _pages.begin());
    _pages.erase(it);
    // With three pages and current 2, removing page 0 gives 1, still the same page; removing page
    // 2 itself also gives 1, its left neighbour. Removing page 1 while it is current leaves 1, now
    // the page that followed it. Removing the sole page gives -1.
    if (index < _currentPage || _currentPage >= int(_pages.size()))
        --_currentPage;
    if (!_pages.empty())
        _currentPage = std::max(_currentPage, 0);
}

std::vector<Widget*> PageView::getPages() const {
    std::vector<Widget*> pages;
    pages.reserve(_pages.size());
    for (const auto& page : _pages)
        pages.push_back(page.get());
    return pages;
}

Widget* PageView::getPage(int index) const {
    if (index < 0 || index >= int(_pages.size()))
        return nullptr;
    return _pages[size_t(index)].get();
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    layoutPages();
}

void PageView::layoutPages() {
    if (!_innerContainer)
        return;
    // Pages taken out of the container some other way are no longer pages.
    for (size_t i = _pages.size(); i > 0; --i) {
        // The loop runs from the back because forgetPage() erases from the list, which shifts only
        // entries already checked.
        if (_pages[i - 1]->getParent() != _innerContainer)
            forgetPage(_pages[i - 1].get());
    }
    for (size_t i = 0; i < _pages.size(); ++i) {
        Widget* page = _pages[i].get();
        if (page->isIgnoreContentAdaptWithSize())
            page->ignoreContentAdaptWithSize(false);
        page->setContentSize(_contentSize);
        Vec2 anchor = page->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : page->getAnchorPoint();
        // Puts the page's left edge at i widths whatever its anchor: at width 320, page 2 with
        // anchor 0.5 goes to x 800 and so starts at 640.
        page->setPosition(
            Vec2(_contentSize.width * (float(i) + anchor.x), _contentSize.height * anchor.y));
    }
    setInnerContainerSize(Size(_contentSize.width * float(_pages.size()), _contentSize.height));
    // Set directly, so a new layout sends no scroll events. A finger or a slide in progress keeps
    // control of the position.
    if (_currentPage >= 0 && !_pressed && !_autoScrolling) {
        _innerContainer->setPosition(pagePosition(_currentPage));
    }
}

Vec2 PageView::pagePosition(int index) const {
    return Vec2(-_contentSize.width * float(index), 0);
}

// --- turning ------------------------------------------------------------------------

void PageView::setCurrentPageIndex(int index) {
    if (_pages.empty())
        return;
    _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
    _turningPending = false;
    stopAutoScroll();
    moveInnerContainerTo(pagePosition(_currentPage));
}

void PageView::scrollToPage(int index, float seconds) {
    if (_pages.empty())
        return;
    _currentPage = std::clamp(index, 0, int(_pages.size()) - 1);
    // Set before the start, because a duration of zero or less calls onAutoScrollEnded() from
    // within startAutoScroll().
    _turningPending = true;
    startAutoScroll(pagePosition(_currentPage), seconds, true);
}

float PageView::turnThreshold() const {
    return _scrollThreshold > 0 ? _scrollThreshold : _contentSize.width / 4;
}

void PageView::handleRelease(const Vec2& worldPoint) {
    if (!_pressed)
        return;
    bool dragged = _dragging;
    _pressed = false;
    _dragging = false;
    (void)worldPoint;
    if (_pages.empty()) {
        endScrolling();
        return;
    }
    if (!dragged) {
        // A tap, perhaps on pages still sliding: settle on the current page.
        if (!getInnerContainerPosition().equals(pagePosition(_currentPage))) {
            scrollToPage(_currentPage);
        } else {
            endScrolling();
        }
        return;
    }
    // How far the pages were pulled away from the current one; leftwards turns forwards.
    float offset = getInnerContainerPosition().x - pagePosition(_currentPage).x;
    int page = _currentPage;
    // At width 400 and the default quarter, a pull from -400 to -520 gives offset -120, past -100,
    // and turns to the next page. One drag turns one page at most, and scrollToPage() clamps the
    // index, so the first and last pages slide back.
    if (offset < -turnThreshold())
        ++page;
    if (offset > turnThreshold())
        --page;
    scrollToPage(page);
}

void PageView::onAutoScrollEnded() {
    if (!_turningPending)
        return;
    // Cleared first, so a listener that starts another turn keeps the flag which that call sets.
    _turningPending = false;
    sendWidgetEvent(static_cast<int>(EventType::TURNING));
}

}  // namespace ui
}  // namespace engine
