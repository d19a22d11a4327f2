#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

class GestureLayer;

// The page arithmetic of a screen that shows its items `perPage` at a time, page 0 first,
// and the parts every paged screen shows the same way: the "page/pages" label, the arrows
// and the swipes.
class Pager {
public:
    explicit constexpr Pager(int perPage) : _perPage(perPage) {}

    constexpr int perPage() const { return _perPage; }
    // Pages for `items`: a full last page adds none, and an empty list still has page 1.
    int pageCount(std::size_t items) const;
    // The page that shows the item at `order`; the first page for an item not listed (< 0).
    int pageOf(int order) const;
    // The index of the item in `slot` of `page`.
    std::size_t indexOf(int page, int slot) const;
    // `page` kept within the pages of `items`.
    int clamped(int page, std::size_t items) const;
    // `step` pages on from `page`, round past either end.
    static int turned(int page, int step, int pageCount);

    // "2/5" for page 1 of 5.
    static std::string label(int page, int pageCount);
    // Sets that label on `text`, if there is one.
    static void showLabel(engine::ui::Text* text, int page, int pageCount);
    // Both arrows shown only while there is more than one page.
    static void showArrows(engine::Node* next, engine::Node* previous, int pageCount);
    // Each arrow shown only while there is a page on its side.
    static void showArrowsAtEnds(engine::Node* next, engine::Node* previous, int page,
                                 int pageCount);
    // Adds to `holder` a layer whose left swipe calls `next` and right swipe `previous`
    // (GestureLayer::createPaging); null when it cannot be made.
    static GestureLayer* addSwipes(engine::Node* holder, const std::function<void()>& next,
                                   const std::function<void()>& previous, int zOrder = 0);

private:
    int _perPage;
};
