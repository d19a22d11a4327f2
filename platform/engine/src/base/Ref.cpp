#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

Ref::~Ref() = default;

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects may still be released during static destruction.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::drain() {
    // A release may destroy an object whose destructor autoreleases others.
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
