// UIBlocker: soft blocks held by moving widgets, their release order, and the uncounted hard block.
#include "ShellFixture.h"

#include "shell/UIBlocker.h"
#include "shell/widgets/ButtonScr.h"
#include "shell/widgets/FadeContent.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace UI;
using ShellTests::ShellFixture;

namespace {

// Runs the input blocker against real fade and button widgets on a stepped engine. Showing or
// pressing a widget enters it in the blocker's list for its kind, and the running frames take it
// out again once it has stopped. When the lists are empty the block ends and the callbacks run. A
// hard block is a separate switch that pauses this release while it is on.
struct BlockerTest : ShellFixture {
    Engine::GameObject& blockerObject = engine.CreateObject("Blocker", &canvas);
    Engine::GameObject& hardObject = engine.CreateObject("Loading", &canvas);
    // Must stay below the two objects: members are initialised in declaration order, and
    // MakeBlocker uses both.
    UIBlocker& blocker = MakeBlocker();

    UIBlocker& MakeBlocker()
    {
        auto& b = engine.CreateObject("UIBlocker").AddComponent<UIBlocker>();
        b.Blocker = &blockerObject;
        b.ForHardBlock = &hardObject;
        // Both covers start hidden, so a later active state can only come from the blocker.
        blockerObject.SetActive(false);
        hardObject.SetActive(false);
        return b;
    }
    FadeContent& Fade(float duration)
    {
        auto& panel = Box("panel", {}, { 100, 100 });
        panel.AddComponent<Ui::Image>();
        auto& fade = panel.AddComponent<FadeContent>();
        fade.Duration = duration;
        return fade;
    }
};

} // namespace

TEST_F(BlockerTest, ASoftBlockLastsWhileItsWidgetsMoveAndThenCallsBack)
{
    int unblocked = 0;
    blocker.CallOnUnblock.Add([&] { ++unblocked; });
    auto& shortFade = Fade(0.1f);
    auto& longFade = Fade(0.3f);
    // The test never calls Hook itself; Show is what enters the fade in the blocker.
    shortFade.Show();
    longFade.Show();
    EXPECT_TRUE(blocker.IsBlocked);
    EXPECT_TRUE(blockerObject.ActiveSelf());
    runner.RunFor(0.2);
    EXPECT_TRUE(blocker.IsBlocked);
    // At 0.2 seconds the 0.1 fade is done and already dropped, while the 0.3 fade keeps the block
    // up.
    EXPECT_EQ(blocker.FadeContentList.size(), 1u);
    runner.RunFor(0.15);
    EXPECT_FALSE(blocker.IsBlocked);
    EXPECT_FALSE(blockerObject.ActiveSelf());
    // Two widgets were held, but the callback runs once, when the last of them is released.
    EXPECT_EQ(unblocked, 1);
}

// Hooking a widget at rest must leave no entry, since there is no movement whose end could release
// it.
TEST_F(BlockerTest, AWidgetThatIsNotMovingIsIgnored)
{
    auto& fade = Fade(0.3f);
    blocker.Hook(fade);
    EXPECT_FALSE(blocker.IsBlocked);
    EXPECT_FALSE(blockerObject.ActiveSelf());
    EXPECT_TRUE(blocker.FadeContentList.empty());
}

TEST_F(BlockerTest, ListsReleaseInOrderAndABusyListHoldsTheLaterOnes)
{
    auto& fade = Fade(0.5f);
    auto& buttonObject = Box("button", {}, { 10, 10 });
    auto& image = buttonObject.AddComponent<Ui::Image>();
    image.SetAlpha(0);
    auto& button = buttonObject.AddComponent<ButtonScr>();
    // Much shorter than the 0.5 second fade, so the button stops first and has to wait for its
    // release.
    button._duration = 0.1f;
    button._imagesOfButton.push_back({ &image });
    fade.Show();
    button.Press();
    ASSERT_EQ(blocker.ButtonScrList.size(), 1u);
    runner.RunFor(0.3);
    // The button stopped long ago, but the fades are checked first and one still moves.
    EXPECT_EQ(button.IsMoving, ButtonScr::State::Nothing);
    EXPECT_EQ(blocker.ButtonScrList.size(), 1u);
    // At 0.6 seconds the fade is finished too, and both lists empty.
    runner.RunFor(0.3);
    EXPECT_TRUE(blocker.ButtonScrList.empty());
    EXPECT_FALSE(blocker.IsBlocked);
}

TEST_F(BlockerTest, HardBlocksAreNotCountedAndSuspendTheSoftRelease)
{
    blocker.HardBlock(true);
    blocker.HardBlock(true);
    EXPECT_TRUE(hardObject.ActiveSelf());
    // One release undoes both calls. Code that nests hard blocks cannot rely on each caller's
    // release being matched.
    blocker.HardBlock(false);
    EXPECT_FALSE(blocker.IsHardBlocked);
    EXPECT_FALSE(blockerObject.ActiveSelf());
    EXPECT_FALSE(hardObject.ActiveSelf());

    // Added after the first part, so the count covers just the soft block that follows.
    int unblocked = 0;
    blocker.CallOnUnblock.Add([&] { ++unblocked; });
    auto& fade = Fade(0.1f);
    fade.Show();
    blocker.HardBlock(true);
    runner.RunFor(0.3);
    // Finished, but kept while the hard block lasts.
    EXPECT_EQ(fade.IsMoving, FadeContent::State::Nothing);
    EXPECT_EQ(blocker.FadeContentList.size(), 1u);
    EXPECT_EQ(unblocked, 0);
    blocker.HardBlock(false);
    // The held fade is released by the blocker's frame update, so a frame has to run after the
    // hard block is lifted.
    runner.RunFrames(1);
    EXPECT_TRUE(blocker.FadeContentList.empty());
    EXPECT_FALSE(blocker.IsBlocked);
    EXPECT_EQ(unblocked, 1);
}

TEST_F(BlockerTest, ASecondBlockerDestroysItselfAndTheFirstStays)
{
    auto& second = engine.CreateObject("second");
    second.AddComponent<UIBlocker>();
    // Gives the engine a frame to carry out the removal before the lookups.
    runner.RunFrames(1);
    EXPECT_EQ(UIBlocker::Instance(), &blocker);
    EXPECT_EQ(engine.FindObjectOfType<UIBlocker>(), &blocker);
}
