// Object: the base of everything the engine owns (game objects and components), with a life token.
#pragma once

#include <memory>

namespace Platform::Engine {

// The life token expires when the object is freed, so Ref<T> can tell a live object from a
// destroyed one without owning it. Objects are neither copyable nor movable through this base:
// their address is their identity.
class Object {
public:
    Object() = default;
    Object(Object const&)
        : Object()
    {
    }
    Object& operator=(Object const&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void const> LifeToken() const { return _life; }

private:
    std::shared_ptr<void const> _life = std::make_shared<char>(0);
};

} // namespace Platform::Engine
