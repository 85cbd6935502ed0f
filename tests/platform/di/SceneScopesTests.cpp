// SceneScopes: a scope per loaded scene, the project scope filled once, injection before Awake.
#include "platform/async/Spawn.h"
#include "platform/di/SceneScopes.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

using namespace Platform::Di;
using namespace Platform::Engine;

namespace {

// Loads scenes through an engine with scene scopes attached and checks which services the
// components in them receive. SetUp gives two scenes an installer and a Consumer each; Load
// switches scene and returns the consumer found there. Its Inject fills pointers from the
// container, and its Awake records whether the project service had arrived. Services are then
// compared across loads, for an object created later, and after an installer throws.
struct ProjectService { };
// Numbered, because a new object may reuse a freed one's address.
struct SceneService {
    static inline int made = 0;
    int serial = ++made;
};

// Takes its collaborators in Inject and checks they are there by the time it wakes.
class Consumer : public Cloneable<Consumer>, public IInjectable {
public:
    ProjectService* project = nullptr;
    SceneService* scene = nullptr;
    bool injectedBeforeAwake = false;

    void Inject(Container& container) override
    {
        project = &container.Resolve<ProjectService>();
        // TryResolve lets the consumer work in a scene whose installer bound no SceneService, as
        // in the failing installer test.
        scene = container.TryResolve<SceneService>();
    }

protected:
    void Awake() override { injectedBeforeAwake = project != nullptr; }
};

// Declaration order matters: scopes uses engine, project and projectInstalls, so it is built after
// them and destroyed before them.
struct SceneScopesTest : ::testing::Test {
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine { dispatcher };
    HeadlessRunner runner { engine };
    Container project;
    int projectInstalls = 0;
    SceneScopes scopes { engine, project, [this](Container& c) {
                            ++projectInstalls;
                            c.Bind<ProjectService>().ToSelf();
                        } };

    void SetUp() override
    {
        for (auto name : { "City", "Battle" }) {
            engine.RegisterScene(name, [](Engine& e) { e.CreateObject("consumer").AddComponent<Consumer>(); });
            scopes.SetSceneInstaller(name, [](Container& c) { c.Bind<SceneService>().ToSelf(); });
        }
    }

    // Runs one frame after the request so that the new scene is in place before the search. Use
    // the reference only until the next Load, which replaces the scene's objects.
    Consumer& Load(std::string const& scene)
    {
        engine.LoadScene(scene);
        runner.RunFrames(1);
        return *engine.FindObjectOfType<Consumer>();
    }
};

} // namespace

TEST_F(SceneScopesTest, ReturningToASceneGivesNewSceneObjectsAndTheSameProjectOnes)
{
    auto& city = Load("City");
    EXPECT_TRUE(city.injectedBeforeAwake);
    ASSERT_NE(city.scene, nullptr);
    auto* const cityProject = city.project;
    // Copied out as a number because the service goes away with its scene.
    int const firstSerial = city.scene->serial;

    auto& battle = Load("Battle");
    EXPECT_EQ(battle.project, cityProject);
    ASSERT_NE(battle.scene, nullptr);
    EXPECT_NE(battle.scene->serial, firstSerial);

    auto& cityAgain = Load("City");
    EXPECT_EQ(cityAgain.project, cityProject);
    ASSERT_NE(cityAgain.scene, nullptr);
    // If the first City gets 1, Battle gets 2 and the second City gets 3, which is above 1 + 1. A
    // kept City scope would still give 1.
    EXPECT_GT(cityAgain.scene->serial, firstSerial + 1) << "a scene scope is discarded with its scene";
    EXPECT_EQ(cityAgain.scene, &scopes.Scene()->Resolve<SceneService>());
    EXPECT_EQ(projectInstalls, 1) << "the project scope is filled once, at the first scene load";
}

TEST_F(SceneScopesTest, ObjectsMadeAtRunTimeAreInjectedFromTheCurrentScene)
{
    Load("City");
    auto& made = engine.CreateObject("late").AddComponent<Consumer>();
    EXPECT_TRUE(made.injectedBeforeAwake);
    EXPECT_EQ(made.scene, &scopes.Scene()->Resolve<SceneService>());
}

TEST_F(SceneScopesTest, AFailingInstallerIsReportedAndTheSceneStillLoads)
{
    std::vector<std::string> failures;
    Platform::Async::SetFailureSink([&](std::string const& what) { failures.push_back(what); });
    engine.RegisterScene("Broken", [](Engine& e) { e.CreateObject("consumer").AddComponent<Consumer>(); });
    // Throws before binding anything, which is why the consumer's scene pointer stays null below.
    scopes.SetSceneInstaller("Broken", [](Container&) { throw DiException("no object tagged \"GameState\""); });
    auto& consumer = Load("Broken");
    // The sink captures the local vector, so it is replaced before the assertions that could leave
    // the test early.
    Platform::Async::SetFailureSink({});
    EXPECT_EQ(engine.ActiveSceneName(), "Broken");
    EXPECT_EQ(consumer.scene, nullptr);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("GameState"), std::string::npos);
}
