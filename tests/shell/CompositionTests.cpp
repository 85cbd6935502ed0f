// The composition pieces of the shell: binding by tag, objects kept across loads, the scene switch.
#include "platform/engine/HeadlessRunner.h"
#include "shell/DiContainerExtensions.h"
#include "shell/ScenePersistentObject.h"
#include "shell/ScenesController.h"

#include <gtest/gtest.h>

using namespace Platform::Engine;
using Platform::Di::Container;
using Platform::Di::DiException;
using Runeholm::Injections::DiContainerExtensions;
using Runeholm::Injections::ScenePersistentObject;
using Runeholm::Injections::ScenesController;

namespace {

// Checks how the shell joins dependency injection to the scene: finding a component by its
// object's tag, carrying objects across loads, and switching scenes by name. Scene containers are
// built on the project container, which holds the engine. The interface here and the component
// below it stand in for a real manager, so a binding can be made to one type and filled by
// another.
struct IViewManager {
    virtual ~IViewManager() = default;
};
class ViewManager : public Cloneable<ViewManager>, public IViewManager { };

struct CompositionTest : ::testing::Test {
    // Order matters: the engine takes the dispatcher and the runner takes the engine, so each must
    // be declared after what it uses.
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine { dispatcher };
    HeadlessRunner runner { engine };
    Container project;

    void SetUp() override { project.Bind<Engine>().ToInstance(engine); }
};

} // namespace

TEST_F(CompositionTest, ToSceneInstanceByTagBindsTheTaggedObjectsComponent)
{
    auto& object = engine.CreateObject("views");
    object.SetTag("ViewManager");
    auto& manager = object.AddComponent<ViewManager>();
    Container scene(project);
    DiContainerExtensions::ToSceneInstanceByTag<IViewManager, ViewManager>(scene.Bind<IViewManager>(), "ViewManager");
    // The interface is the second base, so its part may lie at a different address from the whole
    // component. The cast gives the address to compare with.
    EXPECT_EQ(&scene.Resolve<IViewManager>(), static_cast<IViewManager*>(&manager));
}

TEST_F(CompositionTest, ToSceneInstanceByTagFailsAtOnceWithoutAnActiveTaggedObject)
{
    auto& hidden = engine.CreateObject("views");
    hidden.SetTag("ViewManager");
    hidden.AddComponent<ViewManager>();
    // An inactive object is not found by its tag, so the call behaves as if there were none.
    hidden.SetActive(false);
    Container scene(project);
    EXPECT_THROW(
        (DiContainerExtensions::ToSceneInstanceByTag<IViewManager, ViewManager>(scene.Bind<IViewManager>(), "ViewManager")), DiException);
    // The failure must leave nothing behind: the interface still counts as unbound in this
    // container.
    EXPECT_FALSE(scene.HasBinding<IViewManager>());
}

// Here the tagged object exists but lacks the component. The call succeeds and the fault shows up
// later: HasBinding says yes, TryResolve gives null and Resolve throws. HasBinding alone therefore
// does not prove that the interface can be used.
TEST_F(CompositionTest, ToSceneInstanceByTagWithoutTheComponentBindsNothingUsable)
{
    engine.CreateObject("state").SetTag("GameState");
    Container scene(project);
    DiContainerExtensions::ToSceneInstanceByTag<IViewManager, ViewManager>(scene.Bind<IViewManager>(), "GameState");
    EXPECT_TRUE(scene.HasBinding<IViewManager>());
    EXPECT_EQ(scene.TryResolve<IViewManager>(), nullptr);
    EXPECT_THROW(scene.Resolve<IViewManager>(), DiException);
}

TEST_F(CompositionTest, ScenesControllerLoadsTheNamedSceneAndPersistentObjectsStay)
{
    engine.RegisterScene(ScenesController::MainMenuScene, [](Engine& e) {
        auto& kept = e.CreateObject("kept");
        kept.SetTag("Kept");
        kept.AddComponent<ScenePersistentObject>();
        e.CreateObject("local").SetTag("Local");
    });
    // City creates nothing, so whatever is found after the switch was carried over from the main
    // menu.
    engine.RegisterScene(ScenesController::CityScene, [](Engine&) {});
    project.Bind<Runeholm::Injections::IScenesController>().To<ScenesController>();
    auto& scenes = project.Resolve<Runeholm::Injections::IScenesController>();

    // The scenes were registered through constants but are loaded by literal names, which also
    // fixes the constants' values.
    scenes.LoadScene("MainMenu");
    // A frame is run after each load before looking at the scene's objects.
    runner.RunFrames(1);
    auto* kept = engine.FindWithTag("Kept");
    ASSERT_NE(kept, nullptr);
    scenes.LoadScene("City");
    runner.RunFrames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "City");
    // The same pointer shows that the object itself survived and was not built again.
    EXPECT_EQ(engine.FindWithTag("Kept"), kept);
    EXPECT_EQ(engine.FindWithTag("Local"), nullptr);
    // An unregistered name throws from the call itself, with no frame needed.
    EXPECT_THROW(scenes.LoadScene("Nowhere"), EngineException);
}
