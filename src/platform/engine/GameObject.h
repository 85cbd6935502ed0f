// GameObject: a node of the scene tree carrying components and ordered children.
#pragma once

#include "platform/engine/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Engine {

class Component;
class Engine;

// A game object owns its components and its children (in order: the order of drawing and of
// every traversal). Its parent is a plain back-pointer. Objects are made and freed by the Engine
// (CreateObject, Instantiate, Destroy); the tree may be rearranged with SetParent at any time.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return *_engine; }

    std::string const& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string const& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Destroy() was called on it or an ancestor; it is freed at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }

    GameObject* Parent() const { return _parent; }
    // Moves the object under a new parent (null: a root of the active scene), at the end of the
    // parent's children or at `index`.
    void SetParent(GameObject* parent, std::size_t index = static_cast<std::size_t>(-1));
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& Child(std::size_t index) const { return *_children.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A descendant by a "/"-separated path of names.
    GameObject* Find(std::string_view path) const;

    template<typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        AttachComponent(std::move(component));
        return result;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    template<typename T> T* GetComponent() const
    {
        for (auto const& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }
    template<typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (auto const& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    // Depth-first, this object first; inactive objects only when asked for.
    template<typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (auto const& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template<typename T> T* GetComponentInParent() const
    {
        for (auto const* node = this; node; node = node->_parent)
            if (auto* found = node->GetComponent<T>())
                return found;
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    // Pre-order walk of this subtree (self first, children in order). The visitor must not
    // rearrange the tree it walks.
    template<typename Visitor> void ForEachInHierarchy(Visitor&& visit)
    {
        visit(*this);
        for (auto& child : _children)
            child->ForEachInHierarchy(visit);
    }

private:
    friend class Engine;
    friend class Component;

    void UpdateActiveInHierarchy(bool parentActive);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    std::unique_ptr<GameObject> Detach();

    Engine* _engine;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _persistent = false;
    bool _template = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

} // namespace Platform::Engine

#include "platform/engine/Component.h"
