// Ref<T>: a non-owning reference to an engine object that turns empty once the object is freed.
#pragma once

#include "platform/engine/Object.h"

#include <memory>

namespace Platform::Engine {

// Components keep their references to other objects in Refs: a destroyed target reads as null
// instead of dangling, and Instantiate can point a clone's Refs at the cloned subtree.
template<typename T> class Ref {
public:
    Ref() = default;
    Ref(T* target)
        : _target(target)
    {
        if (target)
            _life = static_cast<Object const*>(target)->LifeToken();
    }
    Ref(T& target)
        : Ref(&target)
    {
    }

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(Ref const& other) const { return Get() == other.Get(); }
    bool operator==(T const* other) const { return Get() == other; }

    // The address last referred to, live or not (for remapping).
    T* Target() const { return _target; }

private:
    T* _target = nullptr;
    std::weak_ptr<void const> _life;
};

} // namespace Platform::Engine
