// The animated widgets frame by frame on the virtual clock: fades, two-state buttons, slides and
// carousels with their thresholds, inertia and hand-over to an outer area.
#include "ShellFixture.h"

#include "platform/ui/Text.h"
#include "shell/UIBlocker.h"
#include "shell/widgets/ButtonScr.h"
#include "shell/widgets/FadeContent.h"
#include "shell/widgets/Slide.h"
#include "shell/widgets/SwipeContent.h"
#include "shell/widgets/TransferButton.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace UI;
using Platform::Ui::Vector2;
using ShellTests::ShellFixture;

using WidgetTest = ShellFixture;

// Steps the animated widgets through exact numbers of frames and compares their alpha, position
// and state with worked values. The fixture's runner advances 60 frames a second, so 30 frames are
// half a second, and nothing moves between calls to it. The carousel tests add a shared viewport
// and a Drag helper that mixes pointer events with frames, because speed as well as distance
// decides the result.
TEST_F(WidgetTest, FadeRaisesAlphaLinearlyOverItsDurationUpToTheRecordedColour)
{
    auto& panel = Box("panel", {}, { 400, 400 });
    auto& image = panel.AddComponent<Ui::Image>();
    image.SetColor(Ui::Color { 1, 0, 0, 0.8f });
    auto& label = Box("label", {}, { 100, 40 }, &panel).AddComponent<Ui::Text>("x");
    auto& fade = panel.AddComponent<FadeContent>();
    fade.Duration = 0.5f;
    fade.Show();
    EXPECT_EQ(image.Alpha(), 0);
    runner.RunFrames(15); // a quarter of a second: half way
    // Each graphic fades to its own recorded alpha: 0.8 * 0.5 = 0.4 for the image and 1 * 0.5 =
    // 0.5 for the label.
    EXPECT_NEAR(image.Alpha(), 0.4f, 1e-3);
    EXPECT_NEAR(label.Alpha(), 0.5f, 1e-3);
    runner.RunFrames(15);
    EXPECT_NEAR(image.Alpha(), 0.8f, 1e-4);
    EXPECT_EQ(fade.IsMoving, FadeContent::State::Nothing);

    fade.Hide();
    runner.RunFrames(6); // a fifth of the way down
    // 6 of 30 frames are gone, so 0.8 * (1 - 0.2) = 0.64 is left.
    EXPECT_NEAR(image.Alpha(), 0.64f, 1e-3);
    runner.RunFrames(24);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(WidgetTest, HidingAFadeUnderAHiddenParentHidesItAtOnceWithoutBlocking)
{
    // The blocker has to exist for the last check to mean anything: a block raised by Hide would
    // show in its flag.
    auto& blocker = engine.CreateObject("blocker").AddComponent<UIBlocker>();
    auto& parent = Box("parent", {}, { 400, 400 });
    auto& panel = Box("panel", {}, { 100, 100 }, &parent);
    panel.AddComponent<Ui::Image>();
    auto& fade = panel.AddComponent<FadeContent>();
    // This leaves the panel's own active flag set, so a false ActiveSelf below can only come from
    // Hide.
    parent.SetActive(false);
    fade.Hide();
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(fade.IsMoving, FadeContent::State::Nothing);
    EXPECT_FALSE(blocker.IsBlocked);
}

TEST_F(WidgetTest, ButtonPressRules)
{
    auto& object = Box("button", {}, { 100, 50 });
    auto& image = object.AddComponent<Ui::Image>();
    auto& text = Box("label", {}, { 100, 50 }, &object).AddComponent<Ui::Text>("on");
    image.SetAlpha(0);
    text.SetAlpha(0.4f);
    auto& button = object.AddComponent<ButtonScr>();
    button._imagesOfButton.push_back({ &image });
    button._textesOfButton.push_back({ &text });
    int events = 0;
    // The counter also covers the calls that should do nothing: it still reads 1 after the first
    // full press, so the Unpress before it raised no event.
    button._postAnimEvent.AddListener([&] { ++events; });

    button.Unpress(); // already off: nothing
    EXPECT_EQ(button.IsMoving, ButtonScr::State::Nothing);
    button.Press();
    EXPECT_EQ(button.IsMoving, ButtonScr::State::Show);
    runner.RunFrames(10); // f = (10 / 60) / 0.32
    // About 0.52 of the way, so the label, which starts at 0.4, should be near 0.4 + 0.6 * 0.52 =
    // 0.71.
    float const f = (10.f / 60.f) / 0.32f;
    EXPECT_NEAR(image.Alpha(), f, 1e-3);
    EXPECT_NEAR(text.Alpha(), 0.4f + 0.6f * f, 1e-3);
    // 30 frames make 0.5 seconds, past the 0.32 the animation takes, so the alpha must stop at
    // exactly 1.
    runner.RunFrames(20);
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(events, 1);
    button.Press(); // already on: nothing
    EXPECT_EQ(button.IsMoving, ButtonScr::State::Nothing);

    // Hidden: the end colours at once, and the event still comes.
    button.Unpress();
    // No frame has run since Unpress, so the animation is cut off at its very start and still has
    // to reach its end state.
    object.SetActive(false);
    EXPECT_EQ(events, 2); // the interrupted animation ends at once
    EXPECT_EQ(image.Alpha(), 0);
    button.Press();
    EXPECT_EQ(image.GetColor(), Ui::Color::White());
    EXPECT_EQ(events, 3);
}

TEST_F(WidgetTest, SlideMovesAtLeastTenUnitsAFrameAndSnapsWithinFive)
{
    auto& panel = Box("panel", { 0, 0 }, { 1080, 1920 });
    auto& slide = panel.AddComponent<Slide>();
    slide.Dir = Slide::Direction::Left;
    slide.Show();
    auto* rt = Ui::RectTransform::Of(panel);
    // Show moves the panel one full width to the left at once, before the first frame.
    EXPECT_EQ(rt->LocalPosition(), (Vector2 { -1080, 0 }));
    std::vector<float> xs;
    // The frame limit keeps a slide that never settles from hanging the test; the assertion after
    // the loop then reports it.
    for (int frame = 0; frame < 300 && slide.IsMoving != Slide::State::Nothing; ++frame) {
        runner.RunFrames(1);
        xs.push_back(rt->LocalPosition().X);
    }
    ASSERT_EQ(slide.IsMoving, Slide::State::Nothing);
    EXPECT_EQ(xs.back(), 0);
    // Every step but the snap covers at least 10 units; the snap starts less than 15 away.
    float previous = -1080;
    // The last entry is the snap and is left out, so `previous` ends as the position just before
    // it.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        EXPECT_GE(xs[i] - previous, 10 - 1e-3) << "frame " << i;
        previous = xs[i];
    }
    // From 14 units away a step of 10 leaves 4, which is within the snap distance, so the panel
    // lands in that same frame.
    EXPECT_LT(-previous, 15);
    // Rules out a panel that jumps straight to its place.
    EXPECT_GT(xs.size(), 5u);

    slide.Hide();
    runner.RunFrames(300);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(rt->LocalPosition(), (Vector2 { -1080, 0 }));
}

namespace {

// A horizontal carousel of three 1000-unit pages in a 1000-unit viewport.
struct CarouselTest : ShellFixture {
    // These members are initialised in the order they are declared: the content needs the viewport
    // as its parent, and MakeSwipe uses both.
    Engine::GameObject& viewport = MakeViewport();
    // Centred at 1000 and 3000 wide, the content spans -500 to 2500, so its left edge meets the
    // viewport's and the first page fills the view.
    Engine::GameObject& content = Box("content", { 1000, 0 }, { 3000, 600 }, &viewport);
    SwipeContent& swipe = MakeSwipe();

    Engine::GameObject& MakeViewport()
    {
        auto& v = Box("viewport", {}, { 1000, 600 });
        v.AddComponent<Ui::Image>();
        return v;
    }
    SwipeContent& MakeSwipe()
    {
        auto& s = viewport.AddComponent<SwipeContent>();
        s.Content = Ui::RectTransform::Of(content);
        s.Dir = SwipeContent::Direction::Horizontal;
        s.FixPos = true;
        s.UseInventoryMngr = false;
        // Page i rests at 1000 - 1000 * i: moving the content left brings up the next page.
        s.FixPoses = { { 1000, 0 }, { 0, 0 }, { -1000, 0 } };
        s.ChangePosImmediatelly(0);
        return s;
    }
    // Drags from the centre by `dx`, `dy` in `frames` frames, then releases.
    void Drag(float dx, float dy, int frames)
    {
        Vector2 const start { 540, 960 };
        Pointer(Ui::InputKind::PointerDown, start);
        // A frame runs before each move, so the drag's speed is its distance over the frames; the
        // last move reaches the full offset.
        for (int i = 1; i <= frames; ++i) {
            runner.RunFrames(1);
            Pointer(Ui::InputKind::PointerMove, start + Vector2 { dx * i / frames, dy * i / frames });
        }
        runner.RunFrames(1);
        Pointer(Ui::InputKind::PointerUp, start + Vector2 { dx, dy });
    }
    float ContentX() const { return Ui::RectTransform::Of(content)->LocalPosition().X; }
};

} // namespace

TEST_F(CarouselTest, AQuickTwentyFiveUnitSwipeTurnsAPage)
{
    // 25 units are far short of half a page, so only the speed of the swipe can turn it.
    Drag(-25, 0, 2);
    runner.RunFrames(120);
    EXPECT_EQ(swipe.PageIndex, 1);
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(CarouselTest, ASlowTwentyFiveUnitDragStaysOnItsPage)
{
    Drag(-25, 0, 30); // half a second: the last tenth of a second moved only about 5 units
    runner.RunFrames(120);
    EXPECT_EQ(swipe.PageIndex, 0);
    EXPECT_FLOAT_EQ(ContentX(), 1000);
}

TEST_F(CarouselTest, ALongDragPastHalfAPageSnapsToTheNearestPage)
{
    // 1000 - 1300 = -300, and the nearest of the rest positions 1000, 0 and -1000 is 0, which is
    // page 1.
    Drag(-1300, 0, 40);
    runner.RunFrames(120);
    EXPECT_EQ(swipe.PageIndex, 1);
    EXPECT_FALSE(swipe.IsMoving());
}

TEST_F(CarouselTest, ADragAcrossTheCarouselScrollsTheOuterArea)
{
    auto& outerViewport = Box("outer", {}, { 1080, 1920 });
    // With its own image out of raycasts, the outer area can get this drag only through the
    // carousel's Transfer.
    outerViewport.AddComponent<Ui::Image>().RaycastTarget = false;
    viewport.SetParent(&outerViewport);
    auto& outerContent = Box("outerContent", {}, { 1080, 4000 }, &outerViewport);
    auto& outer = outerViewport.AddComponent<SwipeContent>();
    outer.Content = Ui::RectTransform::Of(outerContent);
    outer.Dir = SwipeContent::Direction::Vertical;
    // Without inertia the content stops where the pointer does, so the distance can be checked
    // exactly.
    outer.Inertia = false;
    swipe.Transfer = &outer;
    float const outerY = Ui::RectTransform::Of(outerContent)->LocalPosition().Y;

    Drag(5, 200, 10);
    runner.RunFrames(60);
    // The full 200 units arrive, so the movement spent on deciding the drag's direction is not
    // lost.
    EXPECT_NEAR(Ui::RectTransform::Of(outerContent)->LocalPosition().Y, outerY + 200, 1e-3);
    EXPECT_EQ(swipe.PageIndex, 0);
    EXPECT_FLOAT_EQ(ContentX(), 1000);
}

TEST_F(CarouselTest, InertiaCarriesAFlingAndStopsAtTheEdge)
{
    swipe.FixPos = false;
    swipe.Inertia = true;
    // Fling towards the first page's side: the content's left edge soon passes the viewport's.
    Drag(300, 0, 3);
    // Read after the release, so any later change comes from inertia alone.
    float const released = ContentX();
    runner.RunFrames(2);
    EXPECT_GT(ContentX(), released); // still moving on its own
    runner.RunFrames(120);
    EXPECT_EQ(swipe.m_Velocity, (Vector2 { 0, 0 }));
    float const stopped = ContentX();
    // Another half second shows that the content is at rest and not creeping.
    runner.RunFrames(30);
    EXPECT_EQ(ContentX(), stopped);
    EXPECT_LT(stopped, released + 300); // it stopped at the edge rather than gliding on
}

TEST_F(CarouselTest, TransferButtonsTapWhenStillAndLetTheCarouselDrag)
{
    // The content sits at 1000, so a card at -1000 inside it lies at the viewport's centre, where
    // the pointer goes down.
    auto& card = Box("card", { -1000, 0 }, { 300, 300 }, &content);
    card.AddComponent<Ui::Image>();
    auto& button = card.AddComponent<TransferButton>();
    button.SetSwipeContent(swipe);
    int taps = 0;
    button._events.AddListener([&] { ++taps; });
    Pointer(Ui::InputKind::PointerDown, { 540, 960 });
    // A shift of 4 units between press and release still counts as a tap.
    Pointer(Ui::InputKind::PointerUp, { 544, 960 });
    EXPECT_EQ(taps, 1);
    // The same swipe that turns a page on the bare carousel now starts on the card: the page must
    // turn and no tap may be added.
    Drag(-25, 0, 2);
    runner.RunFrames(120);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(swipe.PageIndex, 1);
}
