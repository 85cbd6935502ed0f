// Engine: scene loading, the object lifecycle, the frame sequence and the routine step.
#include "platform/engine/Engine.h"

#include "platform/async/Spawn.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace Platform::Engine {

namespace {

// A component's callback must not take the frame down with it.
template<typename Call> void Guarded(Call&& call)
{
    try {
        call();
    } catch (...) {
        // The exception travels on as a pointer, so its type survives until the report even though
        // nothing is known here about who threw it.
        Async::ReportFailure(std::current_exception());
    }
}

// typeid on a reference to a polymorphic object gives the dynamic type, so a report names the
// derived component. If demangling fails, the raw name is used instead.
std::string TypeName(Component const& component)
{
    int status = 0;
    char const* mangled = typeid(component).name();
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so it must be freed with free, and only
    // after the copy into name. Freeing null after a failure is harmless.
    std::free(readable);
    return name;
}

// The same, naming the component, the step and the object in the report.
template<typename Call> void Guarded(Component& component, char const* step, Call&& call)
{
    try {
        call();
    } catch (std::exception const& e) {
        // The original message is folded into a new EngineException, so the report reads like:
        // Type.Update on "Name" failed: message.
        Async::ReportFailure(std::make_exception_ptr(
            EngineException(TypeName(component) + "." + step + " on \"" + component.GetGameObject().Name() + "\" failed: " + e.what())));
    } catch (...) {
        // Something thrown that is not a std::exception has no what() to quote, so it is passed on
        // unchanged, without component or step.
        Async::ReportFailure(std::current_exception());
    }
}

// Wait deadlines are sums of frame times; absorb the rounding of those sums.
constexpr double kTimeEpsilon = 1e-9;

// Raises a bool for the length of a scope and puts back the earlier value on every way out,
// exceptions included. Restoring previous rather than false keeps an outer scope's flag raised
// when scopes nest.
struct Flag {
    bool& flag;
    bool previous;
    explicit Flag(bool& f)
        : flag(f)
        , previous(f)
    {
        flag = true;
    }
    ~Flag() { flag = previous; }
};

} // namespace

Engine::Engine(Async::MainThreadDispatcher& dispatcher)
    : _dispatcher(dispatcher)
{
}

Engine::~Engine()
{
    Shutdown();
}

// Once set here, _tearingDown stays set, so a second call, such as the destructor's after an
// explicit Shutdown, returns at once, Sync wakes nothing and StartRoutine refuses work. The three
// lists are locals, so the objects are freed on return, after CompactRoutines has released the
// routine frames that may still refer to them.
void Engine::Shutdown()
{
    if (_tearingDown)
        return;
    _tearingDown = true;
    Roots scene = std::move(_sceneRoots);
    Roots templates = std::move(_templates);
    Roots persistent = std::move(_persistentRoots);
    for (auto* roots : { &scene, &templates, &persistent })
        for (auto& root : *roots) {
            MarkDestroyed(*root);
            TearDown(*root);
        }
    for (auto& record : _routines)
        KillRoutine(record);
    CompactRoutines();
}

// ---- Scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder build)
{
    _scenes[std::move(name)] = std::move(build);
}

// Only records the name, so two calls before the load keep the later one. An unknown name throws
// here, at the caller, which lets ApplySceneLoad look the builder up with at().
void Engine::LoadScene(std::string const& name)
{
    if (!_scenes.contains(name))
        throw EngineException("LoadScene: no scene named \"" + name + "\" is registered");
    _pendingScene = name;
}

// Runs the switch in a fixed order: flush, tear down, teardown hook, build, setup hook, wake,
// listeners. Clearing the pending name first means a LoadScene made by a callback during the
// switch is kept as a new request rather than wiped.
void Engine::ApplySceneLoad(std::string const& name)
{
    _pendingScene.reset();
    FlushDestroyed();

    // The old scene goes first, completely, before the new one is built.
    {
        // Taken out of the tree first: an OnDestroy that makes objects must not grow the lists we walk.
        Roots old = std::move(_sceneRoots);
        Roots oldTemplates = std::move(_templates);
        _sceneRoots.clear();
        _templates.clear();
        // Declared after the two lists, so it is undone before they are freed. While it is raised,
        // callbacks cannot wake components or start routines.
        Flag tearingDown(_tearingDown);
        for (auto* roots : { &old, &oldTemplates })
            for (auto& root : *roots) {
                MarkDestroyed(*root);
                TearDown(*root);
            }
        // Frees the old routines' frames while the objects they may refer to still exist; old and
        // oldTemplates are released only at the closing brace.
        CompactRoutines();
    }
    // Handles whatever the old scene's OnDestroy callbacks passed to Destroy, such as a persistent
    // object, before the teardown hook runs.
    FlushDestroyed();
    if (!_activeScene.empty() && _sceneTeardown)
        _sceneTeardown(_activeScene);

    _activeScene = name;
    {
        // A failing builder or setup leaves the scene as far as it got; the failure is reported.
        Flag building(_building);
        // With _building raised, Sync returns at once, so objects created by the builder stay
        // asleep until the whole tree and the setup hook are done.
        Guarded([&] { _scenes.at(name)(*this); });
    }
    if (_sceneSetup)
        Guarded([&] { _sceneSetup(name); });
    // Objects the build marked to survive wake first, then the scene in hierarchy order.
    for (auto const& root : PersistentRoots())
        Sync(*root);
    // SceneRoots() returns a copy of the pointers, so an Awake that creates new roots cannot
    // disturb this loop.
    for (auto const& root : SceneRoots())
        Sync(*root);
    for (auto const& listener : _sceneLoaded)
        listener(name);
}

// ---- Objects ----

Engine::Roots& Engine::RootsOf(GameObject const& root)
{
    if (root._persistent)
        return _persistentRoots;
    if (root._template)
        return _templates;
    return _sceneRoots;
}

// No Sync is needed, since a new object has no components yet; AttachComponent wakes each one as
// it arrives. A child takes over its parent's activity, so one made under a template is inactive.
GameObject& Engine::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    auto& created = *object;
    created._parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(object));
        created.UpdateActiveInHierarchy(parent->_activeInHierarchy);
    } else {
        _sceneRoots.push_back(std::move(object));
    }
    return created;
}

GameObject& Engine::CreateTemplate(std::string name)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    auto& created = *object;
    created._template = true;
    // The _template flag must be set before this call, because it is what forces the result to
    // inactive.
    created.UpdateActiveInHierarchy(false);
    _templates.push_back(std::move(object));
    return created;
}

// Copies one node, its components and then its children, recording each original and its copy in
// the map. The _template and _persistent flags are not copied, so a copy of a template is an
// ordinary object. If Clone gives null, the throw releases the partial copy, which is not yet in
// any list.
std::unique_ptr<GameObject> Engine::CloneTree(GameObject const& original, CloneMap& map)
{
    auto copy = std::make_unique<GameObject>(*this, original._name);
    map.Add(original, *copy);
    copy->_tag = original._tag;
    copy->_activeSelf = original._activeSelf;
    for (auto const& component : original._components) {
        auto cloned = component->Clone();
        if (!cloned)
            throw EngineException("Instantiate: a component of \"" + original._name + "\" gave no clone");
        cloned->_gameObject = copy.get();
        map.Add(*component, *cloned);
        copy->_components.push_back(std::move(cloned));
    }
    for (auto const& child : original._children) {
        auto clonedChild = CloneTree(*child, map);
        clonedChild->_parent = copy.get();
        copy->_children.push_back(std::move(clonedChild));
    }
    return copy;
}

GameObject& Engine::Instantiate(GameObject const& original, GameObject* parent)
{
    CloneMap map;
    auto copy = CloneTree(original, map);
    // Remapping waits until the whole tree is copied, because a component may refer to an object
    // or component that is cloned later than itself.
    copy->ForEachInHierarchy([&](GameObject& node) {
        for (auto& component : node._components)
            component->RemapReferences(map);
    });
    auto& placed = *copy;
    placed._parent = parent;
    if (parent)
        parent->_children.push_back(std::move(copy));
    else
        _sceneRoots.push_back(std::move(copy));
    // Activity is worked out for the whole subtree before Sync, so an Awake in the copy sees
    // correct flags on its children too. Unless a scene is being built or torn down, those Awake
    // calls finish before Instantiate returns.
    placed.UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    Sync(placed);
    return placed;
}

// Marks the whole subtree now and queues only its top. Destroying a child of an object already
// destroyed does nothing, because the parent's entry covers it.
void Engine::Destroy(GameObject& object)
{
    if (object._destroyed)
        return;
    MarkDestroyed(object);
    _destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component)
{
    if (component._destroyed)
        return;
    // Setting the mark now keeps Sync from waking the component and RefreshLive from sending
    // OnDisable early; TearDownComponent sends it when the queue is flushed.
    component._destroyed = true;
    _componentDestroyQueue.emplace_back(&component);
}

void Engine::MarkDestroyed(GameObject& object)
{
    object.ForEachInHierarchy([](GameObject& node) {
        node._destroyed = true;
        for (auto& component : node._components)
            component->_destroyed = true;
    });
}

// Only a whole root can change lists, so a call on a nested object moves its topmost ancestor and
// everything below it. A root already persistent, a template, or one not in the scene list is left
// alone.
void Engine::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->_parent)
        root = root->_parent;
    if (root->_persistent || root->_template)
        return;
    auto found = std::find_if(_sceneRoots.begin(), _sceneRoots.end(), [root](auto const& node) { return node.get() == root; });
    if (found == _sceneRoots.end())
        return;
    auto owned = std::move(*found);
    _sceneRoots.erase(found);
    owned->_persistent = true;
    _persistentRoots.push_back(std::move(owned));
}

GameObject* Engine::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    for (auto const* roots : { &_sceneRoots, &_persistentRoots }) {
        for (auto const& root : *roots) {
            root->ForEachInHierarchy([&](GameObject& node) {
                // The visit is not cut short after a match, so the !found test is what keeps the
                // first hit from being overwritten by later ones.
                if (!found && node.ActiveInHierarchy() && !node._destroyed && node.CompareTag(tag))
                    found = &node;
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& node) {
        if (node.ActiveInHierarchy() && !node._destroyed && node.CompareTag(tag))
            found.push_back(&node);
    });
    return found;
}

std::vector<GameObject*> Engine::SceneRoots() const
{
    std::vector<GameObject*> roots;
    for (auto const& root : _sceneRoots)
        roots.push_back(root.get());
    return roots;
}

std::vector<GameObject*> Engine::PersistentRoots() const
{
    std::vector<GameObject*> roots;
    for (auto const& root : _persistentRoots)
        roots.push_back(root.get());
    return roots;
}

// ---- Lifecycle ----

void Engine::Sync(GameObject& object)
{
    if (_building || _tearingDown)
        return;
    // Indices, not iterators: a callback may add components or children as we go.
    std::vector<GameObject*> pending { &object };
    while (!pending.empty()) {
        auto* node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->_components.size(); ++i)
            Sync(*node->_components[i]);
        // Children are pushed last to first so that the stack hands them back first to last. With
        // children B and C under A, C is pushed, then B, and the order is A, B, B's subtree, C.
        for (std::size_t i = node->_children.size(); i-- > 0;)
            pending.push_back(node->_children[i].get());
    }
}

void Engine::Sync(Component& component)
{
    if (_building || _tearingDown || component._destroyed)
        return;
    auto const& object = component.GetGameObject();
    if (!component._awoken) {
        // Waking depends on the object alone; whether OnEnable follows is decided afterwards by
        // IsLive in RefreshLive. A component on an inactive object is skipped here and gets its
        // chance at a later Sync.
        if (object._activeInHierarchy && !object._destroyed)
            WakeComponent(component);
        return;
    }
    RefreshLive(component);
}

void Engine::WakeComponent(Component& component)
{
    if (_beforeAwake)
        Guarded(component, "Inject", [&] { _beforeAwake(component); });
    // Set before Awake, so a Sync caused by Awake itself, for instance through SetActive, does not
    // wake the component twice. An Awake that throws still counts, and OnDestroy will still be
    // sent.
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    RefreshLive(component);
}

// _notifiedEnabled remembers the last callback sent, so OnEnable and OnDisable alternate however
// often this is called. It changes before the callback: an OnEnable that deactivates its own
// object gets its OnDisable from the nested call.
void Engine::RefreshLive(Component& component)
{
    if (_building || _tearingDown)
        return;
    bool const live = component.IsLive();
    if (live && !component._notifiedEnabled) {
        component._notifiedEnabled = true;
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    } else if (!live && component._notifiedEnabled && !component._destroyed) {
        component._notifiedEnabled = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Engine::TearDown(GameObject& object)
{
    // Children last-to-first before their parent, each object's components last-to-first.
    for (std::size_t i = object._children.size(); i-- > 0;)
        TearDown(*object._children[i]);
    for (std::size_t i = object._components.size(); i-- > 0;)
        TearDownComponent(*object._components[i]);
}

// May run twice for one component, as when it was destroyed on its own and then with its object;
// the cleared flags make the second pass send nothing. A component that never woke gets neither
// callback.
void Engine::TearDownComponent(Component& component)
{
    // Repeats the mark for components attached after MarkDestroyed had walked the tree.
    component._destroyed = true;
    // Routines are stopped before the callbacks, so none resumes on a component that has been
    // through OnDestroy.
    StopRoutinesOf(component);
    if (component._notifiedEnabled) {
        component._notifiedEnabled = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component._awoken) {
        component._awoken = false;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

void Engine::FlushDestroyed()
{
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // The batch is moved out because callbacks may add to the queue while it is walked; new
        // entries wait for the next pass of the outer loop.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components)
            if (auto* component = ref.Get())
                TearDownComponent(*component);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (auto* object = ref.Get())
                TearDown(*object);
        // All callbacks of this batch are over and nothing in it is freed yet, so destructors in
        // the routine frames can still reach their objects.
        CompactRoutines();
        for (auto& ref : components)
            if (auto* component = ref.Get()) {
                auto& list = component->_gameObject->_components;
                list.erase(std::find_if(list.begin(), list.end(), [component](auto const& c) { return c.get() == component; }));
            }
        for (auto& ref : objects)
            if (auto* object = ref.Get())
                object->Detach();
    }
}

void Engine::ApplyPending()
{
    FlushDestroyed();
    if (_pendingScene) {
        // The load clears the pending name first; it must not take the name with it.
        std::string const name = std::move(*_pendingScene);
        ApplySceneLoad(name);
    }
}

// ---- Frames ----

void Engine::Frame(double dt)
{
    // Restored by the destructor, so an exception leaving the frame does not leave InFrame() true.
    Flag inFrame(_inFrame);
    ApplyPending();

    _dispatcher.Drain();

    _deltaTime = dt;
    _time += dt;
    ++_frameCount;
    // The engine's own counters move first, so anything run by the dispatcher's clock already sees
    // this frame's Time, DeltaTime and FrameCount.
    _dispatcher.AdvanceClock(dt);

    RunSteps(FramePhase::BeforeUpdate, dt);

    // Taken after the BeforeUpdate steps, so objects they create join this frame. Components added
    // later, during Start or Update, wait for the next one.
    CollectLive(_snapshot);
    for (auto* component : _snapshot)
        if (!component->_started && component->IsLive()) {
            // Set before the call, so a Start that throws is not tried again. All Starts finish
            // before the first Update.
            component->_started = true;
            Guarded(*component, "Start", [&] { component->Start(); });
        }
    // IsLive is asked again because an earlier callback may have disabled or destroyed the
    // component. _started matters for one that was off during the Start loop and came back since:
    // it waits a frame.
    for (auto* component : _snapshot)
        if (component->_started && component->IsLive())
            Guarded(*component, "Update", [&] { component->Update(dt); });

    StepRoutines();

    for (auto* component : _snapshot)
        if (component->_started && component->IsLive())
            Guarded(*component, "LateUpdate", [&] { component->LateUpdate(dt); });
    // Emptied before ApplyPending, which may free the components these raw pointers refer to.
    _snapshot.clear();

    RunSteps(FramePhase::AfterUpdate, dt);

    ApplyPending();
}

void Engine::CollectLive(std::vector<Component*>& out) const
{
    out.clear();
    bool ordered = false;
    std::vector<GameObject*> pending;
    for (auto const* roots : { &_sceneRoots, &_persistentRoots }) {
        for (std::size_t r = roots->size(); r-- > 0;)
            pending.push_back((*roots)[r].get());
        while (!pending.empty()) {
            auto* node = pending.back();
            pending.pop_back();
            // Skips the whole subtree, since its children are not pushed.
            if (!node->_activeInHierarchy || node->_destroyed)
                continue;
            for (auto const& component : node->_components)
                if (component->IsLive()) {
                    out.push_back(component.get());
                    ordered = ordered || component->ExecutionOrder() != 0;
                }
            for (std::size_t i = node->_children.size(); i-- > 0;)
                pending.push_back(node->_children[i].get());
        }
    }
    // Sorting is skipped when all orders are 0. The sort is stable, so equal orders keep hierarchy
    // order: A(0), B(-5), C(0) becomes B, A, C.
    if (ordered)
        std::stable_sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
}

Engine::StepId Engine::AddFrameStep(FramePhase phase, FrameStep step)
{
    auto const id = _nextStep++;
    _steps.push_back({ id, phase, std::move(step) });
    return id;
}

void Engine::RemoveFrameStep(StepId id)
{
    std::erase_if(_steps, [id](StepRecord const& record) { return record.id == id; });
}

void Engine::RunSteps(FramePhase phase, double dt)
{
    // A step may add or remove steps; run those registered when the phase began.
    std::vector<StepId> ids;
    for (auto const& record : _steps)
        if (record.phase == phase)
            ids.push_back(record.id);
    for (auto id : ids) {
        // Looked up by id each time, because an earlier step may have removed this one or moved
        // the records.
        auto found = std::find_if(_steps.begin(), _steps.end(), [id](StepRecord const& r) { return r.id == id; });
        if (found == _steps.end())
            continue;
        // Runs a copy, so a step that removes itself does not destroy the function it is
        // executing.
        auto step = found->step;
        step(dt);
    }
}

void Engine::NotifyPause(bool paused)
{
    _paused = paused;
    // A local list leaves _snapshot untouched in case a frame is walking it.
    std::vector<Component*> live;
    CollectLive(live);
    for (auto* component : live)
        if (component->IsLive())
            Guarded(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
}

// ---- Routines ----

RoutineId Engine::StartRoutine(Component& owner, Routine routine)
{
    auto handle = routine.Release();
    if (!handle)
        return 0;
    if (_tearingDown || owner._destroyed || !owner._gameObject) {
        // An owner on its way out would leave the routine without anyone to stop it.
        handle.destroy();
        return 0;
    }
    auto const id = _nextRoutine++;
    auto& promise = handle.promise();
    promise.engine = this;
    // Recorded before the first resume, so a routine that stops itself or its owner's routines in
    // that first stretch is found.
    _routines.push_back({ id, &owner, handle });
    promise.running = true;
    handle.resume();
    return id;
}

void Engine::StopRoutine(RoutineId id)
{
    for (auto& record : _routines)
        if (record.id == id)
            KillRoutine(record);
}

void Engine::StopRoutinesOf(Component const& owner)
{
    for (auto& record : _routines)
        if (record.owner == &owner)
            KillRoutine(record);
}

void Engine::KillRoutine(RoutineRecord& record)
{
    // The frame is freed in CompactRoutines, never under a routine that is still running.
    record.dead = true;
    record.handle.promise().stopRequested = true;
}

void Engine::StepRoutines()
{
    // Routines started during this step wait for the next frame.
    auto const count = _routines.size();
    // An index and a copied handle are used because a resumed routine may start others, and
    // push_back can then move the records.
    for (std::size_t i = 0; i < count; ++i) {
        if (_routines[i].dead)
            continue;
        auto handle = _routines[i].handle;
        if (handle.done())
            continue;
        auto& promise = handle.promise();
        // With afterFrame 7, a routine is due at frame count 8 at the earliest. A wait until 1.0
        // needs the tolerance: ten steps of 0.1 add up to slightly less than 1.0. Any other kind
        // of wait leaves due false.
        bool due = false;
        if (promise.wait == Routine::Wait::Frame)
            due = _frameCount > promise.afterFrame;
        else if (promise.wait == Routine::Wait::Time)
            due = _frameCount > promise.afterFrame && _time + kTimeEpsilon >= promise.wakeAt;
        if (!due)
            continue;
        promise.running = true;
        handle.resume();
    }
    CompactRoutines();
}

void Engine::CompactRoutines()
{
    // Freeing a frame runs its locals' destructors, which may reach back into the list.
    std::vector<Routine::Handle> finished;
    std::erase_if(_routines, [&](RoutineRecord const& record) {
        // A coroutine may be destroyed only while suspended, so a stopped routine that is still
        // running stays listed until a later call.
        if (record.handle.done() || (record.dead && !record.handle.promise().running)) {
            finished.push_back(record.handle);
            return true;
        }
        return false;
    });
    for (auto handle : finished)
        handle.destroy();
}

// Stopped and finished routines can remain in the list until CompactRoutines, so they are filtered
// out here.
std::size_t Engine::RoutineCount() const
{
    return static_cast<std::size_t>(std::count_if(
        _routines.begin(), _routines.end(), [](RoutineRecord const& record) { return !record.dead && !record.handle.done(); }));
}

} // namespace Platform::Engine
