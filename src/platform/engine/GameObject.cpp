// GameObject: activation, parenting and component attachment.
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace Platform::Engine {

GameObject::GameObject(Engine& engine, std::string name)
    : _engine(&engine)
    , _name(std::move(name))
{
}

// Popped one at a time because the order in which a vector destroys its elements is not something
// to rely on.
GameObject::~GameObject()
{
    // Children first, then components, each in reverse order of creation.
    while (!_children.empty())
        _children.pop_back();
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // A root has no parent to ask, so it counts as having an active one unless it is a template.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : !_template);
    _engine->Sync(*this);
}

// Changes flags only and sends no callbacks. Callers run Sync afterwards, so callbacks see the
// whole subtree already updated.
void GameObject::UpdateActiveInHierarchy(bool parentActive)
{
    _activeInHierarchy = parentActive && _activeSelf && !_template;
    for (auto& child : _children)
        child->UpdateActiveInHierarchy(_activeInHierarchy);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const
{
    return _parent ? _parent->_children : _engine->RootsOf(*this);
}

// Hands over ownership but leaves _parent as it was; the caller either reinserts the object or
// lets it be freed. The object must be in its sibling list, since the search result is used
// unchecked.
std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& siblings = Siblings();
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](auto const& node) { return node.get() == this; });
    auto owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

void GameObject::SetParent(GameObject* parent, std::size_t index)
{
    for (auto const* node = parent; node; node = node->_parent)
        if (node == this)
            throw EngineException("SetParent: \"" + _name + "\" cannot become a child of its own subtree");
    if (parent && parent->_engine != _engine)
        throw EngineException("SetParent: the new parent belongs to another engine");

    // A new root stays in the list its old root was in (scene, kept across loads, or templates).
    GameObject const* root = this;
    while (root->_parent)
        root = root->_parent;
    bool const persistent = root->_persistent;
    bool const isTemplate = root->_template;

    // Both checks and both root flags come before this, because Detach and the new _parent change
    // what Siblings() and the walk to the root would give.
    auto owned = Detach();
    _parent = parent;
    _persistent = !parent && persistent;
    _template = !parent && isTemplate;
    auto& siblings = Siblings();
    // The index counts positions with the object already removed. Moving A to 2 in A, B, C leaves
    // B, C and gives B, C, A; larger values also append.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    _engine->Sync(*this);
}

std::size_t GameObject::SiblingIndex() const
{
    auto const& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    // Reached when the object is not in its list, so 0 does not prove it is the first.
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = Siblings();
    auto owned = Detach();
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

// Follows direct children one name at a time, taking the first match and including inactive
// objects. For "a/b" it finds child a, then b under a; a missing name gives null.
GameObject* GameObject::Find(std::string_view path) const
{
    GameObject const* node = this;
    while (!path.empty() && node) {
        auto const slash = path.find('/');
        auto const name = path.substr(0, slash);
        GameObject const* next = nullptr;
        for (auto const& child : node->_children)
            if (child->_name == name) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // node is still this only when the path was empty, which counts as not found.
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    if (!component)
        throw EngineException("AttachComponent: no component given");
    component->_gameObject = this;
    auto& attached = *component;
    _components.push_back(std::move(component));
    // Owner and list entry are in place first, because Sync may run Awake before this returns.
    _engine->Sync(attached);
    return attached;
}

} // namespace Platform::Engine
