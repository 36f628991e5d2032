#pragma once

#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Scene.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace roomfall {

// Effect objects kept for reuse and handed out in turn, the one used longest ago first, so that
// a steady stream of shots, hits and sounds makes no objects once the ring is full. T is
// GameObject or a component on the pooled object. Two ways to take: Next hands out the object in
// turn even while it is still in use (the guns' pools, which are sized to outlast their use), and
// NextIdle hands out the first idle object from that turn on, making a new one only when every
// object is in use (switched on) or gone, so that the ring grows to the most objects in use at
// once and no use is cut short.
template <class T> class ObjectRing {
public:
    bool Empty() const { return _items.empty(); }
    std::size_t Size() const { return _items.size(); }
    // The turn of the object Next or NextIdle hands out next.
    std::size_t Position() const { return _next; }
    // The object at `index`, or nullptr when it is gone; throws std::out_of_range past the end.
    T* At(std::size_t index) const { return _items.at(index).Get(); }

    void Add(T& item) { _items.emplace_back(item); }

    // The object in turn, which the ring then passes; nullptr for an empty ring or an object that
    // is gone.
    T* Next() {
        if (_items.empty()) {
            return nullptr;
        }
        T* taken = _items[_next].Get();
        _next = (_next + 1) % _items.size();
        return taken;
    }

    // The first idle object from the turn on, which the ring then passes; a new one from `make`
    // (a callable returning T&) placed in the turn when every object is in use. Objects that are
    // gone are dropped on the way.
    template <class Make>
    requires std::same_as<std::invoke_result_t<Make>, T&> T& NextIdle(Make make) {
        std::size_t index = _next;
        for (std::size_t left = _items.size(); left > 0; --left) {
            if (index >= _items.size()) {
                index = 0;
            }
            T* candidate = _items[index].Get();
            if (!candidate) {
                _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
            if (!ObjectOf(*candidate).ActiveSelf()) {
                _next = (index + 1) % _items.size();
                return *candidate;
            }
            ++index;
        }
        const std::size_t at = std::min(_next, _items.size());
        T& made = make();
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), Ref<T>(made));
        _next = (at + 1) % _items.size();
        return made;
    }

    // Destroys every pooled object that still exists and empties the ring.
    void DestroyAll(Scene& scene) {
        for (const Ref<T>& item : _items) {
            if (item) {
                scene.Destroy(ObjectOf(*item));
            }
        }
        _items.clear();
        _next = 0;
    }

private:
    static GameObject& ObjectOf(T& item) {
        if constexpr (std::same_as<T, GameObject>) {
            return item;
        } else {
            return item.Owner();
        }
    }

    std::vector<Ref<T>> _items;
    std::size_t _next = 0;
};

} // namespace roomfall
