/*
 * Works out which items fall on which page and applies the result to labels, arrows and swipes.
 * Pages and slots count from 0, and only the label adds 1. The page size must be above 0, since
 * the arithmetic divides by it.
 */
#include "common/Pager.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Text.h"

#include "common/GestureLayer.h"

int Pager::pageCount(std::size_t items) const {
    const int count = static_cast<int>(items);
    // Rounds up: with 6 per page, 12 items give 17 / 6 = 2 pages and 13 give 18 / 6 = 3.
    return std::max(1, (count + _perPage - 1) / _perPage);
}

int Pager::pageOf(int order) const {
    return order < 0 ? 0 : order / _perPage;
}

std::size_t Pager::indexOf(int page, int slot) const {
    // With 6 per page, slot 1 of page 2 is item 13.
    return static_cast<std::size_t>(page) * _perPage + slot;
}

int Pager::clamped(int page, std::size_t items) const {
    // pageCount is at least 1, so the upper bound is not below 0, as std::clamp requires.
    return std::clamp(page, 0, pageCount(items) - 1);
}

int Pager::turned(int page, int step, int pageCount) {
    // A C++ remainder keeps the sign of the dividend, hence the added pageCount: page 0, step -1
    // of 5 pages gives -1, then 4. pageCount must not be 0.
    return ((page + step) % pageCount + pageCount) % pageCount;
}

std::string Pager::label(int page, int pageCount) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", page + 1, pageCount);
    return text;
}

void Pager::showLabel(engine::ui::Text* text, int page, int pageCount) {
    if (text)
        text->setString(label(page, pageCount));
}

void Pager::showArrows(engine::Node* next, engine::Node* previous, int pageCount) {
    const bool several = pageCount > 1;
    if (next)
        next->setVisible(several);
    if (previous)
        previous->setVisible(several);
}

void Pager::showArrowsAtEnds(engine::Node* next, engine::Node* previous, int page, int pageCount) {
    if (next)
        next->setVisible(page < pageCount - 1);
    if (previous)
        previous->setVisible(page > 0);
}

GestureLayer* Pager::addSwipes(engine::Node* holder, const std::function<void()>& next,
                               const std::function<void()>& previous, int zOrder) {
    if (!holder)
        return nullptr;
    GestureLayer* gesture = GestureLayer::createPaging(next, previous);
    if (gesture)
        holder->addChild(gesture, zOrder);
    return gesture;
}
