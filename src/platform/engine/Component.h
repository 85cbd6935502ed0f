// Component: behaviour attached to a game object, with the engine's lifecycle written down here.
#pragma once

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>

namespace Platform::Engine {

class Engine;
class GameObject;

// The lifecycle, in the order a component sees it:
//
//   Awake()        once, when its object is first active in the hierarchy (for objects of a scene
//                  being loaded: after the whole scene is built and injected, in hierarchy order;
//                  for Instantiate and AddComponent at run time: at once). Called even when the
//                  component itself is disabled.
//   OnEnable()     right after Awake, and again each time the component becomes live again (its
//                  object active in the hierarchy and the component enabled).
//   Start()        once, in the first frame the component is live, before its first Update.
//   Update(dt)     every frame while live, in hierarchy order (lower ExecutionOrder() first).
//   LateUpdate(dt) every frame while live, after every Update and the routines.
//   OnDisable()    when it stops being live (deactivated, disabled, or about to be destroyed).
//   OnDestroy()    once, when it is freed at the end of the frame, if Awake ran.
//
// A component added while its scene is being built waits for the build to finish; one on an
// inactive object waits until the object is activated. OnApplicationPause(bool) reaches live
// components when the application goes to the background (true) and comes back (false).
//
// Routines started by a component are stopped and freed when the component is destroyed.
class Component : public Object {
public:
    Component() = default;
    // A copy keeps the enabled flag and the behaviour's own fields but none of the engine state.
    Component(Component const& other)
        : Object(other)
        , _enabled(other._enabled)
    {
    }
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Engine& GetEngine() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled and awake: the state in which it updates.
    bool IsLive() const;

    template<typename T> T* GetComponent() const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // A fresh, unattached copy for Instantiate; derive from Cloneable<Self> to get it for free.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a subtree is cloned, each copy may point its references into the clone.
    virtual void RemapReferences(CloneMap const&) { }
    // Components with a lower order update before those with a higher one; equal orders go in
    // hierarchy order.
    virtual int ExecutionOrder() const { return 0; }

protected:
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update(double /*dt*/) { }
    virtual void LateUpdate(double /*dt*/) { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationPause(bool /*paused*/) { }

private:
    friend class Engine;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _notifiedEnabled = false;
    bool _started = false;
    bool _destroyed = false;
};

// CRTP helper: Clone() through the derived class's copy constructor.
template<typename Self, typename Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Self>(static_cast<Self const&>(*this)); }
};

} // namespace Platform::Engine

#include "platform/engine/GameObject.h"

namespace Platform::Engine {
template<typename T> T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}
} // namespace Platform::Engine
