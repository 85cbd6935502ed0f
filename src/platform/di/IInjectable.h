// IInjectable: an object that takes its collaborators from a container (field injection).
#pragma once

namespace Platform::Di {

class Container;

// Scene components implement it to be injected before their Awake; objects the container builds
// are injected right after construction when they have an Inject(Container&) method, whether or
// not they derive from this interface.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;
};

} // namespace Platform::Di
