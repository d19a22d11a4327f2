#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. A new object starts owned once by its creator;
// autorelease() hands that ownership to the current pool, drained after every frame.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

public:
    virtual ~Ref();

private:
    unsigned int _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object);
    // Releases every object added since the last drain (objects added while draining
    // are released in the same drain).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Owning smart pointer for Ref objects held outside the scene graph.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) {  // NOLINT(google-explicit-constructor)
        if (_object)
            _object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    RefPtr& operator=(RefPtr other) {
        std::swap(_object, other._object);
        return *this;
    }
    ~RefPtr() {
        if (_object)
            _object->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    void reset(T* object = nullptr) { *this = RefPtr(object); }

private:
    T* _object = nullptr;
};

// The create() convention for every create function: `init(object)` on a freshly allocated
// object; on success it is autoreleased and returned, on failure deleted and null returned.
// Called as autoreleased(new T(), ...) from inside T, whose constructor may be protected.
template <typename T, typename Init>
T* autoreleased(T* object, Init&& init) {
    if (std::forward<Init>(init)(object)) {
        object->autorelease();
        return object;
    }
    // Through Ref, whose destructor is public and virtual: T's may be protected.
    delete static_cast<Ref*>(object);
    return nullptr;
}

#define ENGINE_CREATE_FUNC(Type)                                                              \
    static Type* create() {                                                                   \
        return ::engine::autoreleased(new Type(), [](Type* fresh) { return fresh->init(); }); \
    }

}  // namespace engine
