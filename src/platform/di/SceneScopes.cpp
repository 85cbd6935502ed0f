// SceneScopes: the engine hooks that make and drop scene scopes.
#include "platform/di/SceneScopes.h"

namespace Platform::Di {

// Ties container scopes to scene events through three engine hooks, set by the constructor and
// cleared by the destructor. The hooks capture this object, and it keeps references to the engine
// and the project container, so both must outlive it. Setup replaces the scene scope, and waking
// components are injected from whichever scope is current.
SceneScopes::SceneScopes(Engine::Engine& engine, Container& project, Installer projectInstaller)
    : _engine(engine)
    , _project(project)
    , _projectInstaller(std::move(projectInstaller))
{
    _engine.SetSceneSetup([this](std::string const& scene) { Setup(scene); });
    _engine.SetSceneTeardown([this](std::string const&) { _scene.reset(); });
    _engine.SetBeforeAwake([this](Engine::Component& component) {
        if (auto* injectable = dynamic_cast<IInjectable*>(&component))
            injectable->Inject(Current());
    });
}

SceneScopes::~SceneScopes()
{
    _engine.SetSceneSetup({});
    _engine.SetSceneTeardown({});
    _engine.SetBeforeAwake({});
}

void SceneScopes::SetSceneInstaller(std::string scene, Installer installer)
{
    _sceneInstallers[std::move(scene)] = std::move(installer);
}

void SceneScopes::Setup(std::string const& scene)
{
    if (!_projectInstalled) {
        // Set before the call, so the project installer is not run a second time even if it
        // throws.
        _projectInstalled = true;
        if (_projectInstaller)
            _projectInstaller(_project);
    }
    _scene = std::make_unique<Container>(_project);
    if (auto found = _sceneInstallers.find(scene); found != _sceneInstallers.end() && found->second)
        found->second(*_scene);
}

} // namespace Platform::Di
