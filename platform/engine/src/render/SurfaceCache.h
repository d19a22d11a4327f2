#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Pictures derived from textures (tinted, cut out, scaled), kept across frames so that a
// sprite whose look does not change costs a plain copy per frame. Least recently used
// entries go once the total size passes the budget. Main thread only.
class SurfaceCache {
public:
    struct Key {
        const void* owner;
        int x, y, width, height;  // the source rectangle, texture pixels
        int outWidth, outHeight;  // the size made (the rectangle's own when unscaled)
        uint32_t tint;            // 0xRRGGBB
        bool mirrorX, mirrorY;
        bool operator==(const Key& o) const;
    };

    static constexpr size_t DEFAULT_BUDGET = 64u * 1024 * 1024;
    static SurfaceCache& instance();

    // A new reference to the cached picture, or null.
    cairo_surface_t* find(const Key& key);
    // Keeps the picture (taking over the caller's reference).
    void insert(const Key& key, cairo_surface_t* surface);
    void dropOwner(const void* owner);

    void setBudgetBytes(size_t bytes);
    size_t budgetBytes() const { return _budget; }
    size_t bytes() const { return _bytes; }
    size_t size() const { return _entries.size(); }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        cairo_surface_t* surface;
        size_t bytes;
    };
    void evictOverBudget();
    void erase(std::list<Entry>::iterator it);

    std::list<Entry> _entries;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _index;
    size_t _bytes = 0;
    size_t _budget = DEFAULT_BUDGET;
};

}  // namespace engine
