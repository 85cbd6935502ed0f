// CloneMap: from each object of a cloned template to its copy, for fixing references after a clone.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <unordered_map>

namespace Platform::Engine {

class CloneMap {
public:
    void Add(Object const& original, Object& copy) { _copies[&original] = &copy; }

    // The copy of an object inside the cloned subtree; null for objects outside it.
    Object* CopyOf(Object const* original) const
    {
        auto found = _copies.find(original);
        return found == _copies.end() ? nullptr : found->second;
    }

    // Points a reference into the template at the matching object of the clone; references to
    // objects outside the template are left as they are.
    template<typename T> void Remap(Ref<T>& ref) const
    {
        if (auto* copy = CopyOf(ref.Target()))
            ref = Ref<T>(static_cast<T*>(copy));
    }

private:
    std::unordered_map<Object const*, Object*> _copies;
};

} // namespace Platform::Engine
