// Engine: the scene tree, scenes by name, the frame sequence and the routines it steps.
#pragma once

#include "platform/async/MainThreadDispatcher.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Engine {

class EngineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One engine per program (tests make their own). Main thread only.
//
// A frame, Frame(dt), is this sequence:
//   0. Destroy and LoadScene requested between frames take effect.
//   1. Drain the main-thread dispatcher (completions of other threads' work).
//   2. Advance the clocks by dt: the engine's time and the dispatcher's (so Delay follows it).
//   3. Steps registered for FramePhase::BeforeUpdate (input).
//   4. Start for components live for the first time, then Update(dt) for every live component.
//   5. Routines whose wait is over.
//   6. LateUpdate(dt) for every live component.
//   7. Steps registered for FramePhase::AfterUpdate (layout, drawing).
//   8. End of frame: objects and components passed to Destroy are freed, then a requested scene
//      load replaces the scene.
// Changing the tree while a frame walks it is safe: the walk runs over a snapshot, and freeing
// waits for step 8. Requests are never carried out on the spot, so a component may destroy
// itself or load a scene from any callback or routine and still run to its end.
//
// Exceptions escaping a component's callback are reported (Async::ReportFailure) and the frame
// goes on with the next component.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    enum class FramePhase { BeforeUpdate, AfterUpdate };
    using FrameStep = std::function<void(double dt)>;
    using StepId = std::uint64_t;

    explicit Engine(Async::MainThreadDispatcher& dispatcher = Async::MainThreadDispatcher::Instance());
    Engine(Engine const&) = delete;
    Engine& operator=(Engine const&) = delete;
    // Tears every object down with its lifecycle (persistent ones too); see Shutdown.
    ~Engine();

    // Tears every object down with its lifecycle, persistent ones too, and frees them. Owners
    // call it while what the objects use still exists; the engine takes no new work afterwards.
    void Shutdown();

    Async::MainThreadDispatcher& Dispatcher() const { return _dispatcher; }

    // Scenes
    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(std::string const& name) const { return _scenes.contains(name); }
    // Replaces the current scene at the end of the frame; throws EngineException for an unknown name.
    void LoadScene(std::string const& name);
    std::string const& ActiveSceneName() const { return _activeScene; }
    bool IsSceneLoadPending() const { return _pendingScene.has_value(); }

    // Runs after a scene is built and before any of its objects wakes (the composition root
    // fills the scene's scope here).
    void SetSceneSetup(std::function<void(std::string const& scene)> setup) { _sceneSetup = std::move(setup); }
    // Runs after the old scene's objects are gone (the scene's scope is dropped here).
    void SetSceneTeardown(std::function<void(std::string const& scene)> teardown) { _sceneTeardown = std::move(teardown); }
    // Runs for every component right before its Awake (field injection).
    void SetBeforeAwake(std::function<void(Component&)> hook) { _beforeAwake = std::move(hook); }
    // Told when a scene has loaded and its objects are awake.
    void AddSceneLoaded(std::function<void(std::string const& scene)> listener) { _sceneLoaded.push_back(std::move(listener)); }

    // Objects
    // A new object under `parent`, or a root of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An object that only serves as a template: never awake, never updated, freed with its scene.
    GameObject& CreateTemplate(std::string name);
    // A copy of the whole subtree (components through Clone, then RemapReferences), placed under
    // `parent` (or at the scene root) and woken at once if active.
    GameObject& Instantiate(GameObject const& original, GameObject* parent = nullptr);
    template<typename T> T& Instantiate(T const& component, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps the object's whole tree (from its root) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first active object with the tag, in hierarchy order (scene objects, then persistent ones).
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template<typename T> T* FindObjectOfType() const;

    std::vector<GameObject*> SceneRoots() const;
    std::vector<GameObject*> PersistentRoots() const;
    // Pre-order over the scene's roots, then the persistent ones.
    template<typename Visitor> void ForEachObject(Visitor&& visit) const;

    // Frames
    void Frame(double dt);
    bool InFrame() const { return _inFrame; }
    double Time() const { return _time; }
    double DeltaTime() const { return _deltaTime; }
    std::uint64_t FrameCount() const { return _frameCount; }

    StepId AddFrameStep(FramePhase phase, FrameStep step);
    void RemoveFrameStep(StepId id);

    // The application went to the background (true) or came back (false).
    void NotifyPause(bool paused);
    bool IsPaused() const { return _paused; }

    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }

    std::size_t RoutineCount() const;

private:
    friend class Component;
    friend class GameObject;
    friend struct Routine::promise_type;

    struct RoutineRecord {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct StepRecord {
        StepId id;
        FramePhase phase;
        FrameStep step;
    };

    using Roots = std::vector<std::unique_ptr<GameObject>>;
    Roots& RootsOf(GameObject const& root);

    // Brings a subtree's components in line with its state: wakes those now active, sends
    // OnEnable / OnDisable where liveness changed. Nothing happens while a scene is being built.
    void Sync(GameObject& object);
    void Sync(Component& component);
    void WakeComponent(Component& component);
    void RefreshLive(Component& component);
    void MarkDestroyed(GameObject& object);
    std::unique_ptr<GameObject> CloneTree(GameObject const& original, CloneMap& map);
    void ApplyPending();
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void FlushDestroyed();
    void ApplySceneLoad(std::string const& name);

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(Component const& owner);
    void KillRoutine(RoutineRecord& record);
    void StepRoutines();
    void CompactRoutines();

    void CollectLive(std::vector<Component*>& out) const;
    void RunSteps(FramePhase phase, double dt);

    Async::MainThreadDispatcher& _dispatcher;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::string _activeScene;
    std::optional<std::string> _pendingScene;
    bool _building = false;
    std::function<void(std::string const&)> _sceneSetup;
    std::function<void(std::string const&)> _sceneTeardown;
    std::function<void(Component&)> _beforeAwake;
    std::vector<std::function<void(std::string const&)>> _sceneLoaded;

    Roots _sceneRoots;
    Roots _persistentRoots;
    Roots _templates;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;

    std::vector<RoutineRecord> _routines;
    RoutineId _nextRoutine = 1;

    std::vector<StepRecord> _steps;
    StepId _nextStep = 1;

    std::vector<Component*> _snapshot;
    bool _inFrame = false;
    bool _tearingDown = false;
    bool _paused = false;
    bool _quitRequested = false;
    double _time = 0;
    double _deltaTime = 0;
    std::uint64_t _frameCount = 0;
};

template<typename T> T& Engine::Instantiate(T const& component, GameObject* parent)
{
    GameObject& original = component.GetGameObject();
    std::size_t index = 0;
    while (&original.ComponentAt(index) != &component)
        ++index;
    return dynamic_cast<T&>(Instantiate(original, parent).ComponentAt(index));
}

template<typename T> T* Engine::FindObjectOfType() const
{
    for (auto const* roots : { &_sceneRoots, &_persistentRoots })
        for (auto const& root : *roots)
            if (auto* found = root->template GetComponentInChildren<T>())
                return found;
    return nullptr;
}

template<typename Visitor> void Engine::ForEachObject(Visitor&& visit) const
{
    for (auto const* roots : { &_sceneRoots, &_persistentRoots })
        for (auto const& root : *roots)
            root->ForEachInHierarchy(visit);
}

} // namespace Platform::Engine
