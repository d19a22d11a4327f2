/*
 * Keeps cairo surfaces in a list ordered by last use, with a hash map from key to list position
 * and a running byte total. A lookup moves its entry to the front; an insertion adds at the front,
 * then drops entries from the back until the total fits the budget. List, map and total must
 * change together, so removals go through one helper.
 */
#include "SurfaceCache.h"

#include <cairo.h>

#include <functional>

namespace engine {

bool SurfaceCache::Key::operator==(const Key& o) const {
    return owner == o.owner && x == o.x && y == o.y && width == o.width && height == o.height &&
           outWidth == o.outWidth && outHeight == o.outHeight && tint == o.tint &&
           mirrorX == o.mirrorX && mirrorY == o.mirrorY;
}

size_t SurfaceCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.owner);
    // Each coordinate goes through uint32_t first, so a negative y cannot spread its sign bits
    // over x. The tint moves up two bits to make room for the mirror flags: 0xFFFFFF with mirrorX
    // alone gives 0x3FFFFFE.
    for (uint64_t part : {uint64_t(uint32_t(k.x)) << 32 | uint32_t(k.y),
                          uint64_t(uint32_t(k.width)) << 32 | uint32_t(k.height),
                          uint64_t(uint32_t(k.outWidth)) << 32 | uint32_t(k.outHeight),
                          uint64_t(k.tint) << 2 | (k.mirrorX ? 2u : 0u) | (k.mirrorY ? 1u : 0u)}) {
        h ^= std::hash<uint64_t>()(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

SurfaceCache& SurfaceCache::instance() {
    // Never deleted, so textures destroyed while the program exits can still call dropOwner.
    static SurfaceCache* cache = new SurfaceCache();
    return *cache;
}

cairo_surface_t* SurfaceCache::find(const Key& key) {
    auto found = _index.find(key);
    if (found == _index.end()) {
        return nullptr;
    }
    // Splicing moves the node without invalidating its iterator, so the map needs no update.
    _entries.splice(_entries.begin(), _entries, found->second);
    return cairo_surface_reference(found->second->surface);
}

void SurfaceCache::insert(const Key& key, cairo_surface_t* surface) {
    auto found = _index.find(key);
    // An old entry under the same key goes first, which frees its surface and keeps its bytes from
    // being counted twice.
    if (found != _index.end()) {
        erase(found->second);
    }
    size_t bytes = size_t(cairo_image_surface_get_stride(surface)) *
                   size_t(cairo_image_surface_get_height(surface));
    _entries.push_front({key, surface, bytes});
    _index[key] = _entries.begin();
    _bytes += bytes;
    evictOverBudget();
}

void SurfaceCache::dropOwner(const void* owner) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Taken before the erase, which invalidates the current iterator.
        auto next = std::next(it);
        if (it->key.owner == owner) {
            erase(it);
        }
        it = next;
    }
}

void SurfaceCache::setBudgetBytes(size_t bytes) {
    _budget = bytes;
    evictOverBudget();
}

void SurfaceCache::evictOverBudget() {
    // The newest entry stays even when it alone is over the budget.
    while (_bytes > _budget && _entries.size() > 1) {
        erase(std::prev(_entries.end()));
    }
}

void SurfaceCache::erase(std::list<Entry>::iterator it) {
    _bytes -= it->bytes;
    cairo_surface_destroy(it->surface);
    // The map entry goes before the list node, because the key passed here lives in that node.
    _index.erase(it->key);
    _entries.erase(it);
}

}  // namespace engine
