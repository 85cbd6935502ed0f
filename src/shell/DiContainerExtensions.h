// DiContainerExtensions: binding a contract to a component of the scene object that carries a tag.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

#include <string>

namespace Runeholm::Injections {

class DiContainerExtensions {
public:
    // Looks the object up now, while the installer runs: the first active object tagged `tag`,
    // its component of type TConcrete. No such object: DiException, and the installer stops
    // there. An object without that component: the binding holds no object, and consumers fail
    // when they first use it. The engine is the one bound in the scope (or a parent).
    template<typename TContract, typename TConcrete>
    static void ToSceneInstanceByTag(Platform::Di::Container::Binding<TContract> binding, std::string const& tag)
    {
        auto& engine = binding.Scope().template Resolve<Platform::Engine::Engine>();
        auto* object = engine.FindWithTag(tag);
        if (!object)
            throw Platform::Di::DiException("ToSceneInstanceByTag: no active object carries the tag \"" + tag + "\"");
        binding.template ToInstance<TConcrete>(object->template GetComponent<TConcrete>());
    }
};

} // namespace Runeholm::Injections
