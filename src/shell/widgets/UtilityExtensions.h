// The static utilities of the screens: liveness, strings, amounts, sequences and child order.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runeholm::UI::Utils {

// Engine objects are alive while they exist and are not waiting to be freed; the engine's references
// already tell a freed object, so the test needs no lookup by name.
class SystemObjectExtensions {
public:
    template<typename T> static bool IsAlive(Platform::Engine::Ref<T> const& x)
    {
        auto* object = x.Get();
        if (!object)
            return false;
        if constexpr (std::is_base_of_v<Platform::Engine::Component, T>)
            return !object->GetGameObject().IsDestroyed();
        else if constexpr (std::is_same_v<Platform::Engine::GameObject, T>)
            return !object->IsDestroyed();
        else
            return true;
    }
    template<typename T> static bool IsAlive(T const* x) { return x != nullptr; }
    template<typename T> static bool IsNullOrDead(T const& x) { return !IsAlive(x); }
};

class StringExtensions {
public:
    static bool IsNullOrEmpty(std::optional<std::string> const& s) { return !s || s->empty(); }
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    // Not empty, and only these 89 characters: Latin letters, digits and !@#$%^&*()_+-={}[]\|/"'.,<>
    static bool IsValidNickname(std::string_view s)
    {
        static constexpr std::string_view allowed
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()_+-={}[]\\|/\"'.,<>";
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return allowed.find(c) != std::string_view::npos; });
    }
};

class DecimalExtensions {
public:
    static std::string FloorToString(::Data::Decimal const& d) { return d.Floor().ToString(); }
};

class EnumerableExtensions {
public:
    template<typename Sequence> static bool IsNullOrEmpty(Sequence const* seq) { return !seq || std::begin(*seq) == std::end(*seq); }
    template<typename Sequence> static bool IsNullOrEmpty(std::optional<Sequence> const& seq)
    {
        return !seq || std::begin(*seq) == std::end(*seq);
    }
};

class TransformExtensions {
public:
    // Sorts the children with the comparator (negative: a before b) and gives each its place.
    static void SortChildren(Platform::Engine::GameObject& parent,
        std::function<int(Platform::Engine::GameObject&, Platform::Engine::GameObject&)> const& comparator)
    {
        std::vector<Platform::Engine::GameObject*> children;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            children.push_back(&parent.Child(i));
        std::sort(children.begin(), children.end(), [&](auto* a, auto* b) { return comparator(*a, *b) < 0; });
        for (std::size_t i = 0; i < children.size(); ++i)
            children[i]->SetSiblingIndex(i);
    }
};

} // namespace Runeholm::UI::Utils
