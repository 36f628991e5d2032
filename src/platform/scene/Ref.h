#pragma once

#include "scene/Object.h"

#include <memory>

namespace roomfall {

// A weak reference to a scene object or component. It never owns its target and reads as empty
// once the target has been destroyed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { Assign(target); }

    Object* Raw() const { return _life.expired() ? nullptr : _target; }
    void Assign(Object* target) {
        _target = target;
        _life = target ? target->LifeToken() : std::weak_ptr<const char>{};
    }
    explicit operator bool() const { return Raw() != nullptr; }

private:
    Object* _target = nullptr;
    std::weak_ptr<const char> _life;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}

    T* Get() const { return static_cast<T*>(Raw()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
};

} // namespace roomfall
