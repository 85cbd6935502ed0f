// Container: building single instances and naming types in errors.
#include "platform/di/Container.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Platform::Di {

// Builds a bound object on its first request, keeps it while the scope lives and releases built
// objects newest first. Lookups in the header end in Provide, which runs the provider's build,
// records the result, injects it and casts the stored pointer to the requested contract.
Container::~Container()
{
    while (!_built.empty())
        _built.pop_back();
}

void* Container::Provide(Entry const& entry)
{
    auto& provider = *entry.provider;
    if (!provider.hasInstance) {
        if (provider.building)
            throw DiException("circular dependency while building " + provider.concrete);
        provider.building = true;
        std::shared_ptr<void> built;
        try {
            built = provider.build(*this);
        } catch (...) {
            // Cleared so that a later request can try the build again instead of being reported as
            // circular.
            provider.building = false;
            throw;
        }
        provider.building = false;
        provider.instance = built.get();
        provider.hasInstance = true;
        _built.push_back(std::move(built));
        // Known before it is injected, so two objects may inject each other.
        if (provider.inject && provider.instance)
            provider.inject(provider.instance, *this);
    }
    // The stored pointer has the concrete type; with several base classes a contract may sit at
    // another address, so each entry brings its own cast.
    return provider.instance ? entry.cast(provider.instance) : nullptr;
}

std::string Container::TypeName(std::type_index type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

} // namespace Platform::Di
