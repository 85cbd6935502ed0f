// SceneScopes: ties the container's scopes to the engine's scenes and injects scene objects.
#pragma once

#include "platform/di/Container.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform::Di {

// When a scene has been built (its objects exist but none is awake yet):
//   1. the first time only, the project installer fills the project scope;
//   2. a new scene scope, child of the project scope, is filled by that scene's installer;
//   3. then, as each component wakes, one implementing IInjectable is injected from the scene
//      scope (from the project scope before any scene has loaded).
// When the scene is unloaded its objects go first, then its scope with everything it built.
// Holds the engine's scene hooks for its lifetime.
class SceneScopes {
public:
    using Installer = std::function<void(Container&)>;

    SceneScopes(Engine::Engine& engine, Container& project, Installer projectInstaller = {});
    SceneScopes(SceneScopes const&) = delete;
    SceneScopes& operator=(SceneScopes const&) = delete;
    ~SceneScopes();

    void SetSceneInstaller(std::string scene, Installer installer);

    Container& Project() const { return _project; }
    // Drops the scene's scope, as unloading the scene does; for owners ending the run after the
    // engine's objects are gone, so that late answers find none of the scene's presenters.
    void EndScene() { _scene.reset(); }
    // The scope of the loaded scene; null between scenes.
    Container* Scene() const { return _scene.get(); }
    // Where injection comes from right now.
    Container& Current() const { return _scene ? *_scene : _project; }

private:
    void Setup(std::string const& scene);

    Engine::Engine& _engine;
    Container& _project;
    Installer _projectInstaller;
    bool _projectInstalled = false;
    std::map<std::string, Installer, std::less<>> _sceneInstallers;
    std::unique_ptr<Container> _scene;
};

} // namespace Platform::Di
