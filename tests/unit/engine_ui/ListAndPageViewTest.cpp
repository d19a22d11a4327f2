/*
 * Tests the two scrolling containers that place their items themselves: a list, which stacks items
 * of differing sizes, and a page view, which gives its pages its own size and shows one at a time.
 * Layout checks compare positions with sums of item sizes and margins. Touch checks send a finger
 * through the scene, run frames until movement has ended, and read what a Recorder noted. In both
 * containers y runs upwards, so the first list item has the highest y.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using Events = std::vector<int>;

namespace {

Widget* box(float width, float height) {
    Widget* widget = Widget::create();
    widget->setContentSize(Size(width, height));
    return widget;
}

class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _list = ListView::create();
        _list->setContentSize(Size(300, 400));
        scene()->addChild(_list);
    }

    // Positions in item order. The boxes are anchored in the middle, so these are centres, not
    // corners.
    std::vector<Vec2> positions() const {
        std::vector<Vec2> out;
        for (Widget* item : _list->getItems())
            out.push_back(item->getPosition());
        return out;
    }

    ListView* _list = nullptr;
};

TEST_F(ListViewTest, ColumnFromTheTopWithMarginAndGravity) {
    _list->setItemsMargin(10);
    _list->pushBackCustomItem(box(100, 50));
    _list->pushBackCustomItem(box(200, 80));
    _list->pushBackCustomItem(box(50, 30));
    EXPECT_EQ(_list->getInnerContainerSize(), Size(300, 400)) << "short lists fill the view";
    // Counted down from the top at 400: 400 - 25 = 375. The second box starts at 340, so 340 - 40
    // = 300, and the third at 250, so 250 - 15 = 235.
    EXPECT_EQ(positions(), (std::vector<Vec2>{{150, 375}, {150, 300}, {150, 235}}));

    _list->setGravity(ListView::Gravity::LEFT);
    // Gravity moves x alone: half of each width from the left edge, then from the right edge at
    // 300.
    EXPECT_EQ(positions(), (std::vector<Vec2>{{50, 375}, {100, 300}, {25, 235}}));
    _list->setGravity(ListView::Gravity::RIGHT);
    EXPECT_EQ(positions(), (std::vector<Vec2>{{250, 375}, {200, 300}, {275, 235}}));
}

TEST_F(ListViewTest, LongListGrowsTheInnerContainerAndStartsAtTheTop) {
    for (int i = 0; i < 10; ++i)
        _list->pushBackCustomItem(box(100, 100));
    // Set after the items are in, so the list has to place them again.
    _list->setItemsMargin(10);
    // Ten items and nine gaps: 10 * 100 + 9 * 10 = 1090.
    EXPECT_EQ(_list->getInnerContainerSize(), Size(300, 1090));
    // A negative y of 400 - 1090 = -690 lines the container's top up with the view's top.
    EXPECT_EQ(_list->getInnerContainerPosition(), Vec2(0, 400 - 1090));
    EXPECT_EQ(_list->getItem(0)->getPosition(), Vec2(150, 1040));
    EXPECT_EQ(_list->getItem(9)->getPosition(), Vec2(150, 50));
    EXPECT_EQ(_list->getItem(10), nullptr);
}

TEST_F(ListViewTest, InsertAndRemoveKeepTheColumn) {
    Widget* a = box(100, 100);
    Widget* b = box(100, 100);
    Widget* c = box(100, 100);
    _list->pushBackCustomItem(a);
    _list->pushBackCustomItem(c);
    _list->insertCustomItem(b, 1);
    EXPECT_EQ(_list->getItems(), (std::vector<Widget*>{a, b, c}));
    EXPECT_EQ(_list->getIndex(b), 1);
    // Second from the top without margins: 400 - 100 - 50 = 250. Once the first item is gone it
    // moves up to 350.
    EXPECT_EQ(b->getPosition(), Vec2(150, 250));

    _list->removeItem(0);
    EXPECT_EQ(_list->getItems(), (std::vector<Widget*>{b, c}));
    EXPECT_EQ(b->getPosition(), Vec2(150, 350));
    EXPECT_EQ(_list->getIndex(a), -1);

    c->removeFromParent();  // taken out behind the list's back
    // The list keeps its own record of items; refreshing drops those that have left the container.
    _list->refreshView();
    EXPECT_EQ(_list->getItems(), (std::vector<Widget*>{b}));

    _list->addChild(box(10, 10));  // a widget added as a child is an item
    EXPECT_EQ(_list->getItemCount(), 2u);
    _list->removeAllItems();
    EXPECT_EQ(_list->getItemCount(), 0u);
    EXPECT_EQ(_list->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ListViewTest, HorizontalRowFromTheLeft) {
    _list->setDirection(ScrollView::Direction::HORIZONTAL);
    _list->setGravity(ListView::Gravity::BOTTOM);
    _list->setItemsMargin(5);
    _list->pushBackCustomItem(box(100, 50));
    _list->pushBackCustomItem(box(100, 60));
    _list->pushBackCustomItem(box(200, 70));
    // 100 + 100 + 200 and two gaps of 5 make 410. The height stays that of the view.
    EXPECT_EQ(_list->getInnerContainerSize(), Size(410, 400));
    // Centres along the row: 50, then 105 + 50 = 155, then 210 + 100 = 310. Gravity BOTTOM puts
    // each y at half the item's height.
    EXPECT_EQ(positions(), (std::vector<Vec2>{{50, 25}, {155, 30}, {310, 35}}));
}

TEST_F(ListViewTest, SelectingAnItemByTappingAButtonInIt) {
    writePng("cell.png", 300, 100);
    // Six cells of 100 make 600, more than the view's 400, so the drag below has something to
    // scroll.
    for (int i = 0; i < 6; ++i)
        _list->pushBackCustomItem(Button::create("cell.png"));
    Recorder recorder;
    recorder.watch(_list);

    tap(150, 250);  // the second item from the top
    EXPECT_EQ(_list->getCurSelectedIndex(), 1);
    // 0 is told when an item is touched and 1 when the touch ends on it, although the touch itself
    // lands on a button inside the list.
    EXPECT_EQ(recorder.events, (Events{0, 1}));

    recorder.clear();
    drag(Vec2(150, 150), Vec2(150, 350), 8);  // starts on the third item, then scrolls
    EXPECT_EQ(recorder.events, (Events{0})) << "no end: the list took the touch";
}

class PageViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _pages = PageView::create();
        _pages->setContentSize(Size(400, 300));
        _pages->setPosition(100, 100);
        for (int i = 0; i < 3; ++i)
            _pages->addPage(Layout::create());
        _recorder.watch(_pages);
        scene()->addChild(_pages);
    }

    // Tells which page is in view: 0 for the first, -400 for the second, -800 for the third.
    float innerX() const { return _pages->getInnerContainerPosition().x; }

    PageView* _pages = nullptr;
    Recorder _recorder;
};

TEST_F(PageViewTest, PagesStandSideBySideAtTheViewsSize) {
    EXPECT_EQ(_pages->getPageCount(), 3u);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(_pages->getInnerContainerSize(), Size(1200, 300));
    EXPECT_EQ(_pages->getPage(1)->getContentSize(), Size(400, 300));
    // The third page starts after two of 400.
    EXPECT_EQ(_pages->getPage(2)->getPosition(), Vec2(800, 0));
}

TEST_F(PageViewTest, SwipePastTheThresholdTurnsThePage) {
    // 150 of the view's 400 is enough to turn the page; the 70 of the short swipe below is not.
    drag(Vec2(400, 250), Vec2(250, 250), 6);
    // The index changes on release, while the pages are still sliding.
    EXPECT_EQ(_pages->getCurrentPageIndex(), 1);
    EXPECT_TRUE(_recorder.events.empty()) << "not before the pages have settled";
    runFrames(30);
    EXPECT_FLOAT_EQ(innerX(), -400);
    EXPECT_EQ(_recorder.events, (Events{0}));

    drag(Vec2(250, 250), Vec2(400, 250), 6);  // back again
    runFrames(30);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(innerX(), 0);
}

TEST_F(PageViewTest, ShortSwipeSlidesBack) {
    drag(Vec2(400, 250), Vec2(330, 250), 4);
    runFrames(30);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(innerX(), 0);
}

TEST_F(PageViewTest, NoPageBeforeTheFirst) {
    drag(Vec2(200, 250), Vec2(450, 250), 5);
    EXPECT_GT(innerX(), 0) << "pulled against resistance";
    runFrames(30);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(innerX(), 0);
}

TEST_F(PageViewTest, ScrollToPageAnimatesAndTellsJumpsDoNot) {
    _pages->scrollToPage(2);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 2);
    // Partway through: the index already says 2, but the pages are still between the first and the
    // third.
    runFrames(9);
    EXPECT_GT(innerX(), -800);
    EXPECT_LT(innerX(), 0);
    runFrames(20);
    EXPECT_FLOAT_EQ(innerX(), -800);
    EXPECT_EQ(_recorder.events, (Events{0}));

    _pages->setCurrentPageIndex(0);
    EXPECT_FLOAT_EQ(innerX(), 0);
    runFrames(20);
    // Still the one event from the animated scroll: the jump added none, even after more frames.
    EXPECT_EQ(_recorder.events, (Events{0}));
}

TEST_F(PageViewTest, InsertingAndRemovingKeepsThePageShown) {
    _pages->setCurrentPageIndex(1);
    Widget* shown = _pages->getPage(1);
    _pages->insertPage(Layout::create(), 0);
    // A page put in front shifts the one shown from 1 to 2, and the container moves along to -2 *
    // 400 so that the picture does not change.
    EXPECT_EQ(_pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(_pages->getPage(2), shown);
    EXPECT_FLOAT_EQ(innerX(), -800);

    _pages->removePageAtIndex(0);
    EXPECT_EQ(_pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(_pages->getPage(1), shown);

    Widget* next = _pages->getPage(2);
    _pages->removePage(shown);  // the page after it moves into its place
    EXPECT_EQ(_pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(_pages->getPage(1), next);
    _pages->removePageAtIndex(1);  // the last page, shown: its left neighbour shows
    EXPECT_EQ(_pages->getCurrentPageIndex(), 0);
    _pages->removeAllPages();
    // With no pages left there is no current one, and the index says so with -1.
    EXPECT_EQ(_pages->getCurrentPageIndex(), -1);
    EXPECT_EQ(_pages->getPageCount(), 0u);
}

}  // namespace
