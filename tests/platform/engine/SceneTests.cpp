// Scene loading: replacement at the end of the frame, objects kept across loads, tags, hooks.
#include "Recorder.h"

#include "platform/engine/HeadlessRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform::Engine;
using EngineTests::Journal;
using EngineTests::Recorder;
using ::testing::ElementsAre;

namespace {

// Asks for a scene load from its Update, once.
class Loader : public Cloneable<Loader> {
public:
    // Doubles as the switch: while it is empty, Update returns before it reaches the pointer
    // below, so a test sets both before it runs a frame.
    std::string scene;
    // Outlives the loader, which goes with its scene.
    bool* sawOldSceneAfterRequest = nullptr;

protected:
    void Update(double) override
    {
        if (scene.empty())
            return;
        // The exchange empties the name while handing it over, so a further Update would find
        // nothing to request.
        GetEngine().LoadScene(std::exchange(scene, {}));
        *sawOldSceneAfterRequest = GetEngine().ActiveSceneName() == "First";
    }
};

struct SceneTest : ::testing::Test {
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine { dispatcher };
    HeadlessRunner runner { engine };
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    void SetUp() override
    {
        // The builder runs on each load of this scene, so a second load makes a second keeper
        // beside the one that was kept.
        engine.RegisterScene("First", [this](Engine& e) {
            auto& keeper = e.CreateObject("keeper");
            keeper.SetTag("Keeper");
            keeper.AddComponent<Recorder>(journal, "keeper");
            e.DontDestroyOnLoad(keeper);
            auto& local = e.CreateObject("local");
            local.SetTag("Local");
            local.AddComponent<Recorder>(journal, "first");
            local.AddComponent<Loader>();
        });
        engine.RegisterScene("Second", [this](Engine& e) { e.CreateObject("second").AddComponent<Recorder>(journal, "second"); });
    }
};

} // namespace

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors)
{
    // Outside a frame this merely queues the load; the RunFrames call below carries it out.
    engine.LoadScene("First");
    runner.RunFrames(1);
    ASSERT_EQ(engine.ActiveSceneName(), "First");
    // Kept as a pointer so that the later comparison proves it is the same object and not a
    // rebuilt one.
    auto* keeper = engine.FindWithTag("Keeper");
    ASSERT_NE(keeper, nullptr);
    // This reference dies with the first scene, so it must not be used after the next RunFrames.
    // The flag lives in the test for the same reason.
    auto& loader = *engine.FindWithTag("Local")->GetComponent<Loader>();
    bool sawOldScene = false;
    loader.scene = "Second";
    loader.sawOldSceneAfterRequest = &sawOldScene;
    // Drops the entries of the first load, so the list checked below covers a single frame.
    journal->clear();

    runner.RunFrames(1);
    EXPECT_TRUE(sawOldScene) << "the load must wait for the end of the frame";
    EXPECT_EQ(engine.ActiveSceneName(), "Second");
    EXPECT_EQ(engine.FindWithTag("Local"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Keeper"), keeper);
    // Update runs for both objects before LateUpdate does, and the kept object comes after the
    // scene's own although it was created first. Teardown of the old scene then precedes the
    // waking of the new one, which gets no Update in this frame.
    EXPECT_THAT(*journal,
        ElementsAre("first.Update", "keeper.Update", "first.LateUpdate", "keeper.LateUpdate", "first.OnDisable", "first.OnDestroy",
            "second.Awake", "second.OnEnable"));

    // Loading the first scene again brings a fresh copy of its objects.
    engine.LoadScene("First");
    runner.RunFrames(1);
    // One keeper survived from the first load and one came from the rebuilt scene; nothing merges
    // them.
    EXPECT_EQ(engine.FindGameObjectsWithTag("Keeper").size(), 2u);
    EXPECT_NE(engine.FindWithTag("Local"), nullptr);
}

TEST_F(SceneTest, UnknownSceneNameIsRefusedAtOnce)
{
    // The name is checked inside LoadScene itself, before anything is queued, so a refused call
    // leaves no pending load.
    EXPECT_THROW(engine.LoadScene("Nowhere"), EngineException);
    EXPECT_FALSE(engine.IsSceneLoadPending());
}

TEST_F(SceneTest, HooksRunInOrderAroundEachLoad)
{
    Journal hooks;
    engine.SetSceneTeardown([&](std::string const& scene) { hooks.push_back("teardown " + scene); });
    engine.SetSceneSetup([&](std::string const& scene) {
        // The scene is built but asleep: its objects are there to be found and injected.
        hooks.push_back("setup " + scene + (engine.FindWithTag("Local") ? " found" : ""));
    });
    // The Loader on the local object is not a Recorder, so the cast leaves it out of the list.
    engine.SetBeforeAwake([&](Component& component) {
        if (auto* recorder = dynamic_cast<Recorder*>(&component))
            hooks.push_back("inject " + recorder->Label());
    });
    engine.AddSceneLoaded([&](std::string const& scene) { hooks.push_back("loaded " + scene); });
    engine.LoadScene("First");
    runner.RunFrames(1);
    engine.LoadScene("Second");
    runner.RunFrames(1);
    // The first load has no teardown, since no scene came before it. The keeper is injected once,
    // being already awake at the second load, and "found" is missing there because the Local
    // object has gone by then.
    EXPECT_THAT(hooks,
        ElementsAre("setup First found", "inject keeper", "inject first", "loaded First", "teardown First", "setup Second", "inject second",
            "loaded Second"));
}

TEST_F(SceneTest, ASceneWithALongNameKeepsItsNameThroughTheLoad)
{
    // Longer than a short string's inline buffer: the pending name lives on the heap.
    std::string const name = "Gallery.a-scene-with-a-long-name";
    std::string built;
    // Reading the name inside the builder shows that it is already the new one during the build.
    // The loaded hook then appends to the same string, so the final text also proves the order of
    // the two.
    engine.RegisterScene(name, [&](Engine& e) { built = e.ActiveSceneName(); });
    engine.AddSceneLoaded([&](std::string const& scene) { built += " loaded " + scene; });
    engine.LoadScene(name);
    runner.RunFrames(1);
    EXPECT_EQ(engine.ActiveSceneName(), name);
    EXPECT_EQ(built, name + " loaded " + name);
}

TEST_F(SceneTest, FindWithTagSkipsInactiveAndDestroyedObjects)
{
    auto& a = engine.CreateObject("a");
    a.SetTag("T");
    auto& b = engine.CreateObject("b");
    b.SetTag("T");
    // A child of b with the same tag: destroying b must hide it as well.
    auto& c = engine.CreateObject("c", &b);
    c.SetTag("T");
    EXPECT_EQ(engine.FindWithTag("T"), &a);
    a.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("T"), &b);
    // No frame runs before the checks, so lookups have to skip a destroyed object from the moment
    // of the call.
    engine.Destroy(b);
    EXPECT_EQ(engine.FindWithTag("T"), nullptr);
    EXPECT_TRUE(engine.FindGameObjectsWithTag("T").empty());
}

TEST_F(SceneTest, DestroyingTheEngineTearsDownSurvivorsToo)
{
    {
        // The inner scope ends this engine before the journal is read. No frame is run either, so
        // the four entries come from the calls in the block and from the destructor.
        Engine local(dispatcher);
        auto& kept = local.CreateObject("kept");
        kept.AddComponent<Recorder>(journal, "kept");
        local.DontDestroyOnLoad(kept);
    }
    EXPECT_THAT(*journal, ElementsAre("kept.Awake", "kept.OnEnable", "kept.OnDisable", "kept.OnDestroy"));
}
