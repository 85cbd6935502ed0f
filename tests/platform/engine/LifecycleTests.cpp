// The order of lifecycle calls, activation, deferred destruction and cloning.
#include "Recorder.h"

#include "platform/async/Spawn.h"
#include "platform/engine/HeadlessRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform::Engine;
using EngineTests::Journal;
using EngineTests::Recorder;
using ::testing::ElementsAre;

namespace {

// Drives an engine frame by frame and compares the calls its components receive with an expected
// list. Recorders attached through Add write into one shared journal in the order the engine calls
// them, and RunFrames moves the engine on. Transitions drops the per-frame entries where only
// waking, starting, disabling and destroying matter. Tests that care about later events clear the
// journal first. Other small components destroy objects, hold references or throw, to show
// deferred removal, cloning and failure handling.
struct LifecycleTest : ::testing::Test {
    Platform::Async::MainThreadDispatcher dispatcher;
    Engine engine { dispatcher };
    HeadlessRunner runner { engine };
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    Recorder& Add(GameObject& object, std::string name) { return object.AddComponent<Recorder>(journal, std::move(name)); }

    // Entries of the journal that are not per-frame ticks.
    Journal Transitions() const
    {
        // Both suffixes are tested because the dot is part of them: "a.LateUpdate" does not end in
        // ".Update".
        Journal out;
        for (auto const& entry : *journal)
            if (!entry.ends_with(".Update") && !entry.ends_with(".LateUpdate"))
                out.push_back(entry);
        return out;
    }
};

} // namespace

// Awake and OnEnable run as a pair per component, parent before child. After that each phase
// covers both components before the next begins: Starts, Updates, then LateUpdates. The second
// frame repeats only the last two phases.
TEST_F(LifecycleTest, SceneObjectsWakeAfterTheWholeSceneIsBuiltThenStartBeforeTheirFirstUpdate)
{
    engine.RegisterScene("Main", [this](Engine& e) {
        auto& parent = e.CreateObject("parent");
        Add(parent, "a");
        Add(e.CreateObject("child", &parent), "b");
        // Nothing wakes while the scene is still being built.
        journal->push_back("built");
    });
    engine.LoadScene("Main");
    runner.RunFrames(2);
    EXPECT_THAT(*journal,
        ElementsAre("built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
            "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Outside scene building, AddComponent returns with Awake and OnEnable already done, but Start
// waits for a frame.
TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsInTheNextFrame)
{
    auto& object = engine.CreateObject("o");
    auto& recorder = Add(object, "r");
    EXPECT_THAT(*journal, ElementsAre("r.Awake", "r.OnEnable"));
    EXPECT_EQ(recorder.updates, 0);
    runner.RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorAndDrivesEnableAndDisable)
{
    auto& root = engine.CreateObject("root");
    auto& middle = engine.CreateObject("middle", &root);
    auto& leaf = engine.CreateObject("leaf", &middle);
    auto& recorder = Add(leaf, "leaf");
    runner.RunFrames(1);
    // Drops the first frame's entries; recorder.updates keeps its count of 1.
    journal->clear();

    root.SetActive(false);
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(middle.ActiveInHierarchy());
    // The leaf is already inactive through root, so this sends no second OnDisable.
    middle.SetActive(false);
    root.SetActive(true);
    // Still hidden by its own parent.
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    runner.RunFrames(3);
    // Three hidden frames add nothing to the one update made before root was switched off.
    EXPECT_EQ(recorder.updates, 1);
    // Showing middle gives one OnEnable; the two SetEnabled calls below then add an OnDisable and
    // an OnEnable while the object stays active.
    middle.SetActive(true);
    recorder.SetEnabled(false);
    runner.RunFrames(1);
    recorder.SetEnabled(true);
    EXPECT_THAT(Transitions(), ElementsAre("leaf.OnDisable", "leaf.OnEnable", "leaf.OnDisable", "leaf.OnEnable"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated)
{
    auto& object = engine.CreateObject("o");
    object.SetActive(false);
    // Added to an inactive object, the recorder gets neither Awake nor OnEnable, and two frames
    // pass without a Start.
    auto& recorder = Add(object, "r");
    runner.RunFrames(2);
    EXPECT_TRUE(journal->empty());
    object.SetActive(true);
    runner.RunFrames(1);
    EXPECT_THAT(*journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
    EXPECT_EQ(recorder.updates, 1);
}

// Destroys its target in its own Update and checks the target is still there for the rest of the frame.
class Destroyer : public Cloneable<Destroyer> {
public:
    Ref<GameObject> target;
    bool targetAliveAfterDestroy = false;

protected:
    void Update(double) override
    {
        // The reference reads as null once the target is gone, so later frames skip the request.
        if (auto* object = target.Get()) {
            GetEngine().Destroy(*object);
            // Get still returning the object while IsDestroyed is true shows that Destroy only
            // marks it during the frame.
            targetAliveAfterDestroy = target.Get() != nullptr && object->IsDestroyed();
        }
    }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenFirst)
{
    auto& victim = engine.CreateObject("victim");
    Add(victim, "parent");
    Add(engine.CreateObject("child", &victim), "child");
    auto& killer = engine.CreateObject("killer").AddComponent<Destroyer>();
    killer.target = victim;
    runner.RunFrames(1);

    EXPECT_TRUE(killer.targetAliveAfterDestroy);
    EXPECT_FALSE(killer.target);
    EXPECT_EQ(engine.SceneRoots().size(), 1u);
    // The victims updated in the frame that destroyed them only if they came before the killer.
    EXPECT_THAT(Transitions(),
        ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "parent.Start", "child.Start", "child.OnDisable",
            "child.OnDestroy", "parent.OnDisable", "parent.OnDestroy"));
}

// The first recorder is destroyed before a frame has run, so it gets OnDisable and OnDestroy but
// no Start.
TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndSiblings)
{
    auto& object = engine.CreateObject("o");
    auto& first = Add(object, "first");
    Add(object, "second");
    engine.Destroy(first);
    // Requests made between frames are carried out before the next frame begins.
    EXPECT_EQ(object.ComponentCount(), 2u);
    runner.RunFrames(1);
    ASSERT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>()->Label(), "second");
    EXPECT_THAT(Transitions(),
        ElementsAre(
            "first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.OnDisable", "first.OnDestroy", "second.Start"));
}

// Holds a reference into its own template subtree.
class Pointer : public Cloneable<Pointer> {
public:
    Ref<Recorder> inside;
    Ref<GameObject> outside;
    // Points inside at the copy when its target was cloned too. The other reference is not offered
    // to the map and keeps its original target.
    void RemapReferences(CloneMap const& map) override { map.Remap(inside); }
};

TEST_F(LifecycleTest, InstantiateClonesTheSubtreeAndPointsInnerReferencesAtTheCopy)
{
    auto& elsewhere = engine.CreateObject("elsewhere");
    auto& prefab = engine.CreateTemplate("card");
    prefab.SetTag("Card");
    auto& label = engine.CreateObject("label", &prefab);
    auto& labelRecorder = Add(label, "label");
    auto& pointer = prefab.AddComponent<Pointer>();
    pointer.inside = labelRecorder;
    pointer.outside = elsewhere;
    auto& hidden = engine.CreateObject("hidden", &prefab);
    hidden.SetActive(false);
    Add(hidden, "hidden");
    runner.RunFrames(1);
    // A template never wakes or updates.
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(engine.FindWithTag("Card"), nullptr);

    auto& parent = engine.CreateObject("list");
    auto& copy = engine.Instantiate(prefab, &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.Name(), "card");
    // The same search ignored the template above, so finding the copy shows that the tag was
    // cloned and that the copy belongs to the live scene.
    EXPECT_EQ(engine.FindWithTag("Card"), &copy);
    ASSERT_EQ(copy.ChildCount(), 2u);
    EXPECT_FALSE(copy.Child(1).ActiveSelf());
    auto* copiedPointer = copy.GetComponent<Pointer>();
    ASSERT_NE(copiedPointer, nullptr);
    EXPECT_EQ(copiedPointer->inside.Get(), copy.Child(0).GetComponent<Recorder>());
    EXPECT_NE(copiedPointer->inside.Get(), &labelRecorder);
    EXPECT_EQ(copiedPointer->outside.Get(), &elsewhere);
    // The copy wakes at once; its inactive part waits.
    EXPECT_THAT(*journal, ElementsAre("label.Awake", "label.OnEnable"));
}

TEST_F(LifecycleTest, UpdateOrderIsHierarchyOrderUnlessAnExecutionOrderIsGiven)
{
    // Takes Recorder's constructor arguments through Cloneable, so Early logs like a plain
    // Recorder and differs only in its order.
    struct Early : Cloneable<Early, Recorder> {
        using Cloneable::Cloneable;
        int ExecutionOrder() const override { return -1; }
    };
    auto& first = engine.CreateObject("first");
    Add(first, "first");
    auto& second = engine.CreateObject("second");
    Add(second, "second");
    second.AddComponent<Early>(journal, "early");
    // Moves second in front of first. Order -1 then puts early ahead of both, although it was
    // added last.
    second.SetSiblingIndex(0);
    runner.RunFrames(1);
    Journal updates;
    for (auto const& entry : *journal)
        if (entry.ends_with(".Update"))
            updates.push_back(entry);
    EXPECT_THAT(updates, ElementsAre("early.Update", "second.Update", "first.Update"));
}

TEST_F(LifecycleTest, SetParentMovesTheObjectAndRefusesCycles)
{
    auto& a = engine.CreateObject("a");
    auto& b = engine.CreateObject("b", &a);
    auto& c = engine.CreateObject("c");
    b.SetParent(&c);
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(c.Find("b"), &b);
    // Here b is already a child of c, so placing c under b would close a loop.
    EXPECT_THROW(c.SetParent(&b), EngineException);
    // A null parent makes b a root, and index 0 puts it before a and c.
    b.SetParent(nullptr, 0);
    EXPECT_EQ(engine.SceneRoots().front(), &b);
}

TEST_F(LifecycleTest, PauseNoticesReachLiveComponentsOnly)
{
    Add(engine.CreateObject("shown"), "shown");
    auto& hidden = engine.CreateObject("hidden");
    Add(hidden, "hidden");
    // The hidden recorder woke before this, so it is the inactive object that keeps the notices
    // from it.
    hidden.SetActive(false);
    journal->clear();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    EXPECT_THAT(*journal, ElementsAre("shown.Pause", "shown.Resume"));
}

TEST_F(LifecycleTest, AFailingUpdateIsReportedAndTheFrameGoesOn)
{
    struct Failing : Cloneable<Failing> {
        void Update(double) override { throw std::runtime_error("boom"); }
    };
    std::vector<std::string> failures;
    Platform::Async::SetFailureSink([&](std::string const& what) { failures.push_back(what); });
    engine.CreateObject("bad").AddComponent<Failing>();
    auto& good = Add(engine.CreateObject("good"), "good");
    runner.RunFrames(2);
    // Replaced before the assertions, since the sink captures the local vector by reference.
    Platform::Async::SetFailureSink({});
    EXPECT_EQ(good.updates, 2);
    // The failing component stays in the frame loop: two frames give two reports, and good is
    // updated in both.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("Update on \"bad\" failed: boom"), std::string::npos) << failures[0];
}
