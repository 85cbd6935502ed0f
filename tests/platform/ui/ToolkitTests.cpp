// The toolkit on a headless engine: rectangles, layout, drawing order, masks, events and controls.
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Ui;
using UiTests::UiFixture;

namespace {

// Drives the toolkit through a headless window: the tests build small object trees, send pointer,
// key and window events, and read back rectangles, draw commands, tints and callbacks. Positions
// are canvas units with y up, while draw commands are in pixels with y down; at the fixture's
// starting size one unit is half a pixel. Layout results, draw commands and the field's shown text
// are read after running a frame, whereas events take effect as soon as they are dispatched.
// Recorder writes down the pointer events that reach its object, which shows how far up the tree
// they travel.
struct Recorder final : Engine::Cloneable<Recorder, UiComponent>,
                        IPointerDownHandler,
                        IPointerClickHandler,
                        IBeginDragHandler,
                        IDragHandler,
                        IEndDragHandler {
    // Points to a vector owned by the test. It must be set before the first event arrives, because
    // every handler writes through it.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

// Notes each pause notification with its flag, so a test can see both how many came and in which
// order. The vector belongs to the test and has to be set before the first notification.
struct PauseLog final : Engine::Cloneable<PauseLog> {
    std::vector<bool>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

} // namespace

using CanvasTest = UiFixture;

TEST_F(CanvasTest, ScalesTheReferenceCanvasToTheWindow)
{
    // Pixels per canvas unit.
    EXPECT_FLOAT_EQ(ui.ScaleFactor(), 0.5f);
    EXPECT_EQ(ui.CanvasSize(), (Vector2 { 1080, 1920 }));
    // The whole reference rectangle stays visible: a wider window keeps the height, a narrower
    // one the width.
    struct Case {
        Vector2 pixels;
        Vector2 canvas;
    };
    // The smaller of width / 1080 and height / 1920 is the scale. For 1280 × 720 that is 0.375
    // rather than 1.185, so the canvas is 1280 / 0.375 = 3413.33 units wide. For 540 × 1200 the
    // width decides with 0.5, and the height grows to 2400.
    for (auto const& c : { Case { { 1080, 960 }, { 2160, 1920 } }, Case { { 1280, 720 }, { 3413.333f, 1920 } },
             Case { { 768, 1024 }, { 1440, 1920 } }, Case { { 540, 1200 }, { 1080, 2400 } } }) {
        renderer.SetPixelSize(c.pixels);
        EXPECT_NEAR(ui.CanvasSize().X, c.canvas.X, 0.01f) << c.pixels.X << "x" << c.pixels.Y;
        EXPECT_NEAR(ui.CanvasSize().Y, c.canvas.Y, 0.01f) << c.pixels.X << "x" << c.pixels.Y;
        Vector2 const back = ui.ScreenToCanvas(ui.CanvasToScreen({ 100, 200 }));
        EXPECT_NEAR(back.X, 100, 1e-3);
        EXPECT_NEAR(back.Y, 200, 1e-3);
    }
    renderer.SetPixelSize({ 1080, 960 });
    ui.SetMatchWidthOrHeight(0.5f); // a blend of width and height in log space
    // The width alone would give a scale of 1 and the height 0.5; halfway between their logarithms
    // is the square root of 0.5.
    EXPECT_NEAR(ui.ScaleFactor(), 0.7071f, 1e-3);
}

TEST_F(CanvasTest, AnchorsPivotAndLocalPositionResolveInTheParent)
{
    auto& panel = engine.CreateObject("panel", &canvas);
    auto& rt = panel.AddComponent<RectTransform>();
    // Insets from the left, right, top and bottom: 1080 - 40 - 60 = 980 wide and 1920 - 100 = 1820
    // high.
    rt.Stretch(40, 60, 100, 0);
    EXPECT_EQ(rt.WorldRect(), (Rect { 40, 0, 980, 1820 }));
    auto& child = engine.CreateObject("child", &panel);
    auto& crt = child.AddComponent<RectTransform>();
    crt.Place({ 1, 1 }, { -10, -10 }, { 200, 100 });
    // The panel's top-right corner is at (1020, 1820). The offset moves the child's own top-right
    // corner to (1010, 1810), and taking off its size gives (810, 1710).
    EXPECT_EQ(crt.WorldRect(), (Rect { 810, 1710, 200, 100 }));
    crt.SetLocalPosition({ 0, 0 }); // the child's pivot (its top-right corner) on the parent's
    EXPECT_EQ(crt.WorldRect().Max(), rt.WorldRect().Center());
    // Local coordinates count from the child's pivot, which the line above has shown to be at the
    // panel's centre.
    EXPECT_EQ(crt.CanvasToLocal(rt.WorldRect().Center() + Vector2 { 5, 7 }), (Vector2 { 5, 7 }));
}

TEST_F(CanvasTest, LayoutGroupsPlaceChildrenAndFittersTakeTheirSize)
{
    auto& list = Box("list", { 540, 960 }, { 400, 10 });
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // Left and right 10, top and bottom 20, as the sums below show.
    group.Padding = { 10, 10, 20, 20 };
    group.Spacing = 5;
    list.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 3; ++i)
        Box("row" + std::to_string(i), {}, { 100, 50 }, &list);
    runner.RunFrames(1);
    auto* rt = RectTransform::Of(list);
    // The fitter replaces the height of 10 given to the box with 200, the sum of the paddings,
    // rows and gaps.
    EXPECT_FLOAT_EQ(rt->Size().Y, 20 + 50 * 3 + 5 * 2 + 20);
    Rect const first = RectTransform::Of(list.Child(0))->WorldRect();
    Rect const second = RectTransform::Of(list.Child(1))->WorldRect();
    // With y up, the first child hangs from the top edge and later ones follow at lower y.
    EXPECT_FLOAT_EQ(first.YMax(), rt->WorldRect().YMax() - 20);
    EXPECT_FLOAT_EQ(first.X, rt->WorldRect().X + 10);
    EXPECT_FLOAT_EQ(second.YMax(), first.Y - 5);

    auto& grid = Box("grid", { 540, 960 }, { 330, 10 });
    auto& cells = grid.AddComponent<GridLayoutGroup>();
    cells.CellSize = { 100, 140 };
    cells.Spacing = { 10, 10 };
    grid.AddComponent<ContentSizeFitter>();
    for (int i = 0; i < 7; ++i)
        Box("card", {}, { 1, 1 }, &grid);
    // An inactive child takes no cell. The six left fill two rows, 290 high, where seven would
    // need a third.
    grid.Child(6).SetActive(false);
    runner.RunFrames(1);
    // Three cells and two gaps take 320 of the 330 units; a fourth column would need 430.
    EXPECT_EQ(cells.Columns(), 3);
    EXPECT_FLOAT_EQ(RectTransform::Of(grid)->Size().Y, 140 * 2 + 10);
    EXPECT_EQ(RectTransform::Of(grid.Child(4))->Size(), (Vector2 { 100, 140 }));
    // Index 4 is the second cell of the second row, one cell and one gap from the left: 100 + 10.
    EXPECT_FLOAT_EQ(RectTransform::Of(grid.Child(4))->WorldRect().X, RectTransform::Of(grid)->WorldRect().X + 110);
}

TEST_F(CanvasTest, DrawsInHierarchyOrderAndClipsMaskedChildren)
{
    auto& back = Picture("back", { 540, 960 }, { 400, 400 });
    back.SetColor(Color::Bytes(255, 0, 0));
    back.GetGameObject().AddComponent<Mask>();
    Picture("inside", { 0, 0 }, { 50, 50 }, &back.GetGameObject());
    Picture("hidden", { 0, 0 }, { 50, 50 }).SetColor(Color::Clear());
    runner.RunFrames(1);
    auto const& commands = renderer.LastFrame().Commands();
    // The masked picture, the start of its clip, its child and the end of the clip. The fully
    // transparent picture adds no command.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].Kind, DrawKind::Quad);
    EXPECT_EQ(commands[0].Tint, Color::Bytes(255, 0, 0));
    // The square spans 340 to 740 across and 760 to 1160 up. Its top is 1920 - 1160 = 760 units
    // below the window's top, which is pixel 380.
    EXPECT_EQ(commands[0].Bounds, (Rect { 170, 380, 200, 200 })); // pixels: half the units, y down
    EXPECT_EQ(commands[1].Kind, DrawKind::PushClip);
    EXPECT_EQ(commands[2].Kind, DrawKind::Quad);
    EXPECT_EQ(commands[3].Kind, DrawKind::PopClip);
}

TEST_F(CanvasTest, AnAspectKeepingPictureFitsOrCoversItsRectangle)
{
    // A portrait backdrop (9:16) over a landscape window: fitted it leaves bars at the sides,
    // covering it fills the window and is cut above and below, never stretched.
    renderer.SetPixelSize({ 1280, 720 });
    Vector2 const canvasSize = ui.CanvasSize();
    auto& fitted = engine.CreateObject("fitted", &canvas);
    fitted.AddComponent<RectTransform>().Stretch();
    auto& fit = fitted.AddComponent<Image>(Sprite::Named("scene_menu"));
    fit.PreserveAspect = true;
    auto& covering = engine.CreateObject("covering", &canvas);
    covering.AddComponent<RectTransform>().Stretch();
    covering.AddComponent<Image>(Sprite::Named("scene_menu")).Cover = true;
    EXPECT_EQ(RectTransform::Of(covering)->Size(), canvasSize) << "the rectangle itself stays the window's";
    runner.RunFrames(1);
    auto const& commands = renderer.LastFrame().Commands();
    // Commands follow the order of creation, so index 0 is the fitted picture and index 1 the
    // covering one.
    ASSERT_EQ(commands.size(), 2u);
    Rect const inside = commands[0].Bounds;
    Rect const cover = commands[1].Bounds;
    EXPECT_NEAR(inside.Height, 720, 0.5f);
    // The height is the limit here: 720 × 9 / 16 is 405 pixels, centred bars aside.
    EXPECT_NEAR(inside.Width, 720 * 9.f / 16, 0.5f);
    EXPECT_NEAR(cover.Width, 1280, 0.5f);
    // Filling the width of 1280 makes the picture about 2276 pixels high, far more than the
    // window's 720. The surplus is split evenly above and below, as the check of the centre shows.
    EXPECT_NEAR(cover.Height, 1280 * 16.f / 9, 0.5f);
    EXPECT_NEAR(cover.X, 0, 0.5f);
    EXPECT_NEAR(cover.Y + cover.Height / 2, 360, 0.5f) << "centred";
}

TEST_F(CanvasTest, RayCastsFindTheTopMostTargetAndMasksHideWhatTheyClip)
{
    auto& under = Picture("under", { 500, 500 }, { 200, 200 });
    auto& viewport = Picture("viewport", { 500, 500 }, { 100, 100 });
    viewport.GetGameObject().AddComponent<Mask>();
    // The child's position counts from the viewport's lower-left corner, so its centre falls on
    // (500, 500). It spans x from 350 to 650, while the mask shows only 450 to 550.
    auto& content = Picture("content", { 50, 50 }, { 300, 100 }, &viewport.GetGameObject());
    EXPECT_EQ(ui.Events().Raycast({ 530, 500 }), &content.GetGameObject());
    // Outside the mask the content is not hit even where it is.
    EXPECT_EQ(ui.Events().Raycast({ 590, 500 }), &under.GetGameObject());
    // Front to back: a child comes before its parent, and a later sibling before an earlier one.
    EXPECT_THAT(ui.Events().RaycastAll({ 500, 500 }),
        ::testing::ElementsAre(&content.GetGameObject(), &viewport.GetGameObject(), &under.GetGameObject()));
    // The picture no longer stops the ray, which goes on to the viewport behind it.
    content.RaycastTarget = false;
    EXPECT_EQ(ui.Events().Raycast({ 530, 500 }), &viewport.GetGameObject());
    EXPECT_EQ(ui.Events().Raycast({ 10, 10 }), nullptr);
}

TEST_F(CanvasTest, ClicksReachTheHandlerAboveTheHitAndADragTakesThePressAway)
{
    std::vector<std::string> log;
    auto& area = Picture("area", { 540, 960 }, { 600, 600 });
    area.GetGameObject().AddComponent<Recorder>().log = &log;
    auto& button = Picture("button", { 300, 300 }, { 200, 100 }, &area.GetGameObject());
    int clicks = 0;
    button.GetGameObject().AddComponent<Button>().OnClick.AddListener([&] { ++clicks; });
    auto& label = Picture("label", { 100, 50 }, { 100, 50 }, &button.GetGameObject());
    (void)label;

    Tap({ 540, 960 }); // on the label: the button takes it
    EXPECT_EQ(clicks, 1);
    // The button handles both the press and the click, so neither climbs on to the area's
    // recorder.
    EXPECT_TRUE(log.empty());

    // 10 pixels are 20 units: less does not start a drag, and the click still counts.
    Pointer(InputKind::PointerDown, { 540, 960 });
    // 15 units are 7.5 pixels, short of the threshold.
    Pointer(InputKind::PointerMove, { 555, 960 });
    Pointer(InputKind::PointerUp, { 555, 960 });
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log.empty());

    Pointer(InputKind::PointerDown, { 540, 960 });
    // 30 units pass the threshold. The button does not handle drags, so the recorder on the area
    // above it receives this one, starting with "begin" and "drag" together.
    Pointer(InputKind::PointerMove, { 570, 960 });
    Pointer(InputKind::PointerMove, { 600, 960 });
    Pointer(InputKind::PointerUp, { 540, 960 });
    // Although the pointer is released over the button where it was pressed, the drag has already
    // cancelled the click.
    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(log, ::testing::ElementsAre("begin", "drag", "drag", "drag", "end")); // the release moved it back

    log.clear();
    // This point is inside the area, which starts at (240, 660), but outside the button, which
    // starts at x = 440.
    Tap({ 300, 700 }); // on the area itself
    EXPECT_THAT(log, ::testing::ElementsAre("down", "click"));
}

TEST_F(CanvasTest, ButtonsTintByStateAndIgnoreClicksWhenNotInteractable)
{
    auto& image = Picture("button", { 540, 960 }, { 200, 100 });
    auto& button = image.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    Pointer(InputKind::PointerDown, { 540, 960 });
    EXPECT_EQ(image.GetTint(), button.Colors.Pressed);
    Pointer(InputKind::PointerUp, { 540, 960 });
    button.Interactable = false;
    // The disabled tint is read after a frame, unlike the pressed one, which is there right after
    // the event.
    runner.RunFrames(1);
    EXPECT_EQ(image.GetTint(), button.Colors.Disabled);
    Tap({ 540, 960 });
    // The one click is from the press and release made while the button was still interactable.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.GetColor(), Color::White()); // the screen's colour is left alone
}

TEST_F(CanvasTest, SlidersFollowThePointerWithinTheirRange)
{
    auto& track = Picture("slider", { 540, 960 }, { 500, 40 });
    auto& fill = Box("fill", {}, { 0, 0 }, &track.GetGameObject());
    auto& slider = track.GetGameObject().AddComponent<Slider>();
    slider.MinValue = 0;
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    // The slider moves the fill through its anchors, so AnchorMax.X is the filled share of the
    // track: 1 at the maximum.
    slider.FillRect = RectTransform::Of(fill);
    std::vector<float> values;
    slider.OnValueChanged.AddListener([&](float v) { values.push_back(v); });
    Pointer(InputKind::PointerDown, { 290 + 140, 960 }); // 140 of 500 units: 2.8, rounded
    Pointer(InputKind::PointerMove, { 290 + 600, 960 }); // past the end: clamped
    Pointer(InputKind::PointerUp, { 290 + 600, 960 });
    EXPECT_THAT(values, ::testing::ElementsAre(3, 10));
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->AnchorMax.X, 1);
    // 12 is clamped to the maximum of 10, the value the drag already left.
    slider.SetValue(12);
    EXPECT_EQ(values.size(), 2u); // still 10: no change, no event
}

TEST_F(CanvasTest, InputFieldsTakeTextWhileFocusedAndSubmitOnEnter)
{
    auto& box = Picture("field", { 540, 960 }, { 500, 80 });
    auto& shown = Box("text", {}, { 500, 80 }, &box.GetGameObject()).AddComponent<Text>();
    auto& field = box.GetGameObject().AddComponent<InputField>();
    field.TextComponent = &shown;
    field.CharacterLimit = 5;
    std::vector<std::string> submitted, ended;
    field.OnSubmit.AddListener([&](std::string const& s) { submitted.push_back(s); });
    field.OnEndEdit.AddListener([&](std::string const& s) { ended.push_back(s); });
    auto type = [&](InputKind kind, std::string text, KeyCode key = KeyCode::None) {
        InputEvent e;
        e.Kind = kind;
        e.Text = std::move(text);
        e.Key = key;
        ui.Dispatch(e);
    };
    // No field has the focus yet, so the text goes nowhere.
    type(InputKind::Text, "ignored");
    EXPECT_EQ(field.GetText(), "");
    Tap({ 540, 960 });
    EXPECT_TRUE(field.IsFocused());
    EXPECT_TRUE(renderer.TextInputActive());
    type(InputKind::Text, "Ник");
    // The three Cyrillic letters count as three although they take six bytes. Only "na" still
    // fits, and Backspace then removes the "a".
    type(InputKind::Text, "name"); // limited to five code points
    type(InputKind::Key, "", KeyCode::Backspace);
    EXPECT_EQ(field.GetText(), "Никn");
    runner.RunFrames(1);
    // The caret is added to the shown text only; the field's own text stays without it.
    EXPECT_EQ(shown.GetText(), "Никn|");
    // Enter submits first-hand and also ends the edit, so both lists get the text, the focus goes
    // and the window's text input is switched off.
    type(InputKind::Key, "", KeyCode::Enter);
    EXPECT_THAT(submitted, ::testing::ElementsAre("Никn"));
    EXPECT_THAT(ended, ::testing::ElementsAre("Никn"));
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(renderer.TextInputActive());
    // A tap elsewhere ends editing too.
    Tap({ 540, 960 });
    Tap({ 100, 100 });
    // One entry from Enter and one from the tap outside the field.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(CanvasTest, OnlyAMinimizedWindowPausesTheApplication)
{
    std::vector<bool> pauses;
    engine.CreateObject("Listener").AddComponent<PauseLog>().log = &pauses;
    runner.RunFrames(1);
    auto send = [&](InputKind kind) {
        InputEvent e;
        e.Kind = kind;
        ui.Dispatch(e);
    };
    send(InputKind::FocusLost);
    send(InputKind::FocusGained);
    EXPECT_TRUE(pauses.empty()) << "the focus moving to another window is no pause";
    send(InputKind::Minimized);
    send(InputKind::FocusLost);
    send(InputKind::Minimized);
    send(InputKind::Restored);
    send(InputKind::Restored);
    // Only a change of state is reported: the second Minimized and the second Restored add
    // nothing, and neither does losing the focus in between.
    EXPECT_THAT(pauses, ::testing::ElementsAre(true, false));
}

TEST_F(CanvasTest, BestFitTextReportsTheChosenSizeInPixels)
{
    auto& text = Box("label", { 540, 960 }, { 1000, 200 }).AddComponent<Text>("Короткий", 40);
    text.BestFit = true;
    text.MinSize = 10;
    text.MaxSize = 107;
    // The short word fits at the maximum of 107 units, which is 53.5 pixels at a scale of 0.5.
    EXPECT_FLOAT_EQ(text.FontSizeUsedForBestFit(), 107 * 0.5f);
    text.SetText(std::string(400, 'W'));
    EXPECT_LT(text.FontSizeUsedForBestFit(), 20);
    // MinSize is in canvas units as well, so its 10 becomes a lower bound of 5 pixels.
    EXPECT_GE(text.FontSizeUsedForBestFit(), 5);
}
