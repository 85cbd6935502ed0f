// Container: the dependency-injection scopes (project and scene), their bindings and resolution.
#pragma once

#include "platform/di/DiException.h"
#include "platform/di/IInjectable.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform::Di {

template<typename T>
concept Injectable = requires(T& object, Container& container)
{
    object.Inject(container);
};

// A scope of single instances. Each binding maps one or more contracts (interfaces) to one
// object: built on first request (To, ToFactory) or given (ToInstance), then handed to every
// consumer while the scope lives. A child scope sees its parent's bindings; its own come first.
// The scope owns what it built and frees it, newest first, when it ends; given instances are not
// owned. Objects are handed out as references: a consumer must not outlive the scope it took
// them from. Main thread only.
//
//   project.Bind<IScenesController>().To<ScenesController>();
//   scene.Bind<IToBattlePresenter, IEventsRepositoryConnectionDelegate>().To<ToBattlePresenter>(std::ref(view));
//   scene.Bind<GameState>().ToInstance(gameState);
//   auto& presenter = scene.Resolve<IToBattlePresenter>();
//   auto delegates = scene.ResolveAll<IEventsRepositoryConnectionDelegate>();
class Container {
public:
    template<typename... Contracts> class Binding;

    Container() = default;
    explicit Container(Container& parent)
        : _parent(&parent)
    {
    }
    Container(Container const&) = delete;
    Container& operator=(Container const&) = delete;
    ~Container();

    Container* Parent() const { return _parent; }

    template<typename... Contracts> Binding<Contracts...> Bind()
    {
        static_assert(sizeof...(Contracts) > 0, "Bind needs at least one contract");
        return Binding<Contracts...>(*this);
    }

    // The single object bound to T here or in a parent; throws DiException when there is none,
    // when this scope has several, or when the binding holds no object.
    template<typename T> T& Resolve()
    {
        if (auto* found = Find<T>(true))
            return *found;
        throw DiException("no binding for " + TypeName(typeid(T)));
    }
    // Optional collaborators: null when nothing is bound to T.
    template<typename T> T* TryResolve() { return Find<T>(false); }
    // Every object bound to T, this scope's first (in binding order), then the parent's.
    template<typename T> std::vector<T*> ResolveAll()
    {
        std::vector<T*> all;
        for (Container* scope = this; scope; scope = scope->_parent)
            for (auto const& entry : scope->_entries)
                if (entry.contract == typeid(T))
                    if (void* object = scope->Provide(entry))
                        all.push_back(static_cast<T*>(object));
        return all;
    }
    template<typename T> bool HasBinding() const
    {
        for (Container const* scope = this; scope; scope = scope->_parent)
            for (auto const& entry : scope->_entries)
                if (entry.contract == typeid(T))
                    return true;
        return false;
    }

    // Field injection into an object the container did not build.
    template<typename T> void Inject(T& object)
    {
        if constexpr (Injectable<T>)
            object.Inject(*this);
    }

    static std::string TypeName(std::type_index type);

private:
    struct Provider {
        std::string concrete;
        std::function<std::shared_ptr<void>(Container&)> build;
        std::function<void(void*, Container&)> inject;
        void* instance = nullptr;
        bool hasInstance = false;
        bool building = false;
    };
    struct Entry {
        std::type_index contract;
        Provider* provider;
        void* (*cast)(void*);
    };

    template<typename Concrete, typename Contract> static void* Cast(void* object)
    {
        return static_cast<Contract*>(static_cast<Concrete*>(object));
    }

    template<typename Concrete, typename... Contracts> void Register(std::unique_ptr<Provider> provider)
    {
        static_assert((std::is_convertible_v<Concrete*, Contracts*> && ...), "the bound type does not implement every contract");
        auto* raw = provider.get();
        _providers.push_back(std::move(provider));
        (_entries.push_back(Entry { typeid(Contracts), raw, &Cast<Concrete, Contracts> }), ...);
    }

    template<typename T> T* Find(bool required)
    {
        for (Container* scope = this; scope; scope = scope->_parent) {
            Entry const* match = nullptr;
            for (auto const& entry : scope->_entries) {
                if (entry.contract != typeid(T))
                    continue;
                if (match && match->provider != entry.provider)
                    throw DiException("more than one binding for " + TypeName(typeid(T)) + " in one scope; use ResolveAll");
                match = &entry;
            }
            if (!match)
                continue;
            void* object = scope->Provide(*match);
            if (!object && required)
                throw DiException("the binding for " + TypeName(typeid(T)) + " holds no object");
            return static_cast<T*>(object);
        }
        return nullptr;
    }

    void* Provide(Entry const& entry);

    Container* _parent = nullptr;
    std::vector<std::unique_ptr<Provider>> _providers;
    std::vector<Entry> _entries;
    // What this scope built, oldest first.
    std::vector<std::shared_ptr<void>> _built;
};

template<typename... Contracts> class Container::Binding {
public:
    explicit Binding(Container& container)
        : _container(container)
    {
    }

    // The scope the binding goes into.
    Container& Scope() const { return _container; }

    // A single instance of Concrete built on first request from these constructor arguments
    // (std::ref for references), then injected.
    template<typename Concrete, typename... Args> void To(Args... args)
    {
        auto provider = MakeProvider<Concrete>();
        provider->build = [arguments = std::make_tuple(std::move(args)...)](Container&) -> std::shared_ptr<void> {
            // Values are passed as const lvalues (each build may be retried); std::ref passes a reference.
            return std::apply([](auto&&... a) { return std::make_shared<Concrete>(a...); }, arguments);
        };
        _container.template Register<Concrete, Contracts...>(std::move(provider));
    }

    // The contract's own type as the single instance (one contract only).
    template<typename... Args> void ToSelf(Args... args)
    {
        static_assert(sizeof...(Contracts) == 1, "ToSelf binds exactly one type");
        To<Contracts...>(std::move(args)...);
    }

    // A single instance made by a factory step on first request, then injected.
    template<typename Concrete> void ToFactory(std::function<std::unique_ptr<Concrete>(Container&)> factory)
    {
        auto provider = MakeProvider<Concrete>();
        provider->build = [factory = std::move(factory)](
                              Container& scope) -> std::shared_ptr<void> { return std::shared_ptr<Concrete>(factory(scope)); };
        _container.template Register<Concrete, Contracts...>(std::move(provider));
    }

    // An existing object, neither owned nor injected. A null instance makes a binding that holds
    // no object: Resolve throws, TryResolve gives null.
    template<typename Concrete> void ToInstance(Concrete* instance)
    {
        auto provider = MakeProvider<Concrete>();
        provider->inject = nullptr;
        provider->instance = instance;
        provider->hasInstance = true;
        _container.template Register<Concrete, Contracts...>(std::move(provider));
    }
    template<typename Concrete> void ToInstance(Concrete& instance) { ToInstance(&instance); }

private:
    template<typename Concrete> static std::unique_ptr<Provider> MakeProvider()
    {
        auto provider = std::make_unique<Provider>();
        provider->concrete = TypeName(typeid(Concrete));
        provider->inject = [](void* object, Container& scope) { scope.Inject(*static_cast<Concrete*>(object)); };
        return provider;
    }

    Container& _container;
};

} // namespace Platform::Di
