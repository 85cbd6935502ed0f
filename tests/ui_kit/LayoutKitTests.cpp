// The kit's parts that behave: a scroll list's bounds, the switch to a wide layout, labels that
// shrink into their box.
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/ScrollList.h"
#include "ui_kit/TextButton.h"
#include "ui_kit/WideLayout.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/UiFixture.h"

using namespace Platform::Ui;
using namespace Runeholm::UiKit;

namespace {

// Builds the scroll list and the drag gesture that the scroll test uses; the other tests place
// their parts on the fixture's canvas directly.
struct LayoutKit : UiTests::UiFixture {
    // A 400-unit viewport over ten 100-unit rows (1000 units of content), the fourth row a button.
    ScrollList& TenRows(int* clicks)
    {
        auto& list = ScrollList::Make(engine, Anchored(engine, "List", canvas, Anchor::Center, {}, { 600, 400 }));
        auto& column = list.Content().AddComponent<VerticalLayoutGroup>();
        // The column sets the rows' widths, while each row's height comes from its LayoutElement:
        // 10 rows of 100 make the 1000 units of content.
        column.ChildControlWidth = true;
        column.ChildForceExpandWidth = true;
        for (int i = 0; i < 10; ++i) {
            auto& row = Anchored(engine, "Row" + std::to_string(i), list.Content(), Anchor::Center, {}, { 600, 100 });
            row.AddComponent<LayoutElement>().PreferredHeight = 100;
            if (i == 3)
                TextButton(engine, row, ButtonStyle::Gold, "Row").OnClick.AddListener([clicks] { ++*clicks; });
            else
                row.AddComponent<Image>();
        }
        // Runs the layout once, so callers can read sizes and positions straight away.
        runner.RunFrames(1);
        return list;
    }

    // Moves in four equal steps, as a finger would, instead of one jump: a drag of 250 units
    // arrives as four moves of 62.5. The last move already reaches the end point, so the release
    // adds no distance.
    void Drag(Vector2 from, Vector2 to)
    {
        Pointer(InputKind::PointerDown, from);
        Vector2 const step { (to.X - from.X) / 4, (to.Y - from.Y) / 4 };
        for (int i = 1; i <= 4; ++i)
            Pointer(InputKind::PointerMove, { from.X + step.X * i, from.Y + step.Y * i });
        Pointer(InputKind::PointerUp, to);
    }
};

} // namespace

TEST_F(LayoutKit, AScrollListMovesItsContentBetweenItsTopAndItsBottomOnly)
{
    int clicks = 0;
    auto& list = TenRows(&clicks);
    EXPECT_FLOAT_EQ(RectTransform::Of(list.Content())->Size().Y, 1000);
    // 1000 units of content less the 400 of the viewport.
    EXPECT_FLOAT_EQ(list.MaxOffset(), 600);
    // Y grows upwards, so the viewport's top edge is at centre.Y + 200, half its height above the
    // centre.
    Vector2 const centre = RectTransform::Of(list.GetGameObject())->WorldRect().Center();

    // The rows start at the viewport's top; dragging up brings the lower ones in.
    EXPECT_NEAR(RectTransform::Of(list.Content().Child(0))->WorldRect().YMax(), centre.Y + 200, 0.01f);
    Drag(centre, { centre.X, centre.Y + 250 });
    EXPECT_NEAR(list.Offset(), 250, 0.01f);
    // The moved content is laid out in a frame before its position is read: 250 units of offset
    // lift the first row's top from 200 to 450 above the centre.
    runner.RunFrames(1);
    EXPECT_NEAR(RectTransform::Of(list.Content().Child(0))->WorldRect().YMax(), centre.Y + 450, 0.01f);

    // A drag that starts on the button scrolls and does not click it.
    Vector2 const button = RectTransform::Of(list.Content().Child(3))->WorldRect().Center();
    // At offset 250 the fourth row, 300 to 400 units down the content, lies 50 to 150 below the
    // viewport's top, so the press does land on the button. The drag asks for 250 + 1000 = 1250
    // and is held at 600.
    Drag(button, { button.X, button.Y + 1000 });
    EXPECT_FLOAT_EQ(list.Offset(), 600) << "not past the last row";
    EXPECT_EQ(clicks, 0);
    // 600 - 5000 would be far below zero, so the offset stops at 0.
    Drag(centre, { centre.X, centre.Y - 5000 });
    EXPECT_FLOAT_EQ(list.Offset(), 0) << "not above the first row";
    runner.RunFrames(1);

    // A tap on the button still clicks it; rows outside the viewport are neither hit nor drawn.
    Tap(RectTransform::Of(list.Content().Child(3))->WorldRect().Center());
    EXPECT_EQ(clicks, 1);
    // At offset 0 the viewport shows units 0 to 400 of the content. Row 6 covers 600 to 700, so
    // its centre is 250 units below the viewport's bottom edge.
    Vector2 const hidden = RectTransform::Of(list.Content().Child(6))->WorldRect().Center();
    EXPECT_EQ(ui.Events().Raycast(hidden), nullptr);

    // Content that shrinks below the offset is pulled back.
    list.ScrollTo(600);
    for (int i = 9; i >= 5; --i)
        list.Content().Child(i).SetActive(false);
    runner.RunFrames(2);
    EXPECT_FLOAT_EQ(list.Offset(), 100);
}

TEST_F(LayoutKit, AWideCanvasGivesThePartsTheirWidePlacementsAndANarrowOneTakesThemBack)
{
    // These anchors are the narrow placements, one part at the top and one at the bottom.
    // WideLayout is given only the wide ones and has to restore these by itself.
    auto& left = Anchored(engine, "Left", canvas, Anchor::Top, { 0, -100 }, { 1000, 800 });
    auto& right = Anchored(engine, "Right", canvas, Anchor::Bottom, { 0, 100 }, { 800, 500 });
    auto& columns = canvas.AddComponent<WideLayout>();
    // Centred on a quarter of the width, a part 1000 wide stays on the canvas only when that
    // quarter is at least 500 units, so the canvas must be 2000 wide or more.
    columns.Add(*RectTransform::Of(left), Placement::CentredAt({ 0.25f, 0.5f }, {}, { 1000, 800 }));
    columns.Add(*RectTransform::Of(right), Placement::CentredAt({ 0.75f, 0.5f }, {}, { 800, 500 }));

    struct Case {
        Vector2 window;
        bool wide;
    };
    // The order matters: the same parts go from narrow to wide and back twice, so a placement left
    // over from the previous window would show. 800x700 is wide and 700x700 is not, which puts the
    // switch between a square and 8:7.
    for (auto const& c : { Case { { 540, 960 }, false }, Case { { 1280, 720 }, true }, Case { { 768, 1024 }, false },
             Case { { 800, 700 }, true }, Case { { 700, 700 }, false }, Case { { 540, 960 }, false } }) {
        renderer.SetPixelSize(c.window);
        runner.RunFrames(1);
        EXPECT_EQ(columns.Wide(), c.wide) << c.window.X << "x" << c.window.Y;
        Rect const a = RectTransform::Of(left)->WorldRect();
        Rect const b = RectTransform::Of(right)->WorldRect();
        // The bounds are checked in canvas units, the units of the parts' sizes, not in window
        // pixels.
        Vector2 const size = ui.CanvasSize();
        EXPECT_TRUE(Rect::Intersect(a, b).IsEmpty()) << c.window.X << "x" << c.window.Y;
        for (Rect const& r : { a, b })
            EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.XMax() <= size.X && r.YMax() <= size.Y) << c.window.X << "x" << c.window.Y;
        // Y is a rectangle's lower edge, so in the narrow case the left part's bottom has to be
        // above the right part's top.
        if (c.wide)
            EXPECT_LT(a.XMax(), b.X) << "side by side";
        else
            EXPECT_GT(a.Y, b.YMax()) << "one above the other";
    }
}

TEST_F(LayoutKit, ALabelKeepsItsSizeWhileItFitsAndShrinksIntoItsBoxWhenItWouldNot)
{
    // Without wrapping, a long name can fit its box only by getting smaller.
    TextStyle const oneLine { .Size = TypeScale::Title, .Wrap = false };
    auto& shortName = Label(engine, Anchored(engine, "Short", canvas, Anchor::Top, { 0, -100 }, { 600, 90 }), "Ada", oneLine);
    auto& longName
        = Label(engine, Anchored(engine, "Long", canvas, Anchor::Top, { 0, -300 }, { 600, 90 }), "Brannoch the Bold of the North", oneLine);
    auto& message = Label(engine, Anchored(engine, "Message", canvas, Anchor::Center, {}, { 600, 200 }),
        "The server did not answer in time. Check the connection and try again later, please.");
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(shortName.Layout().FontSize, TypeScale::Title);
    EXPECT_LT(longName.Layout().FontSize, TypeScale::Title);
    // Shrinking has a floor: the size may not fall below SmallestShare of the style's size.
    EXPECT_GE(longName.Layout().FontSize, TypeScale::Title * TypeScale::SmallestShare);
    // The message uses the default style in a taller box. The 0.01 allows for rounding in the
    // measured width.
    for (Text const* text : { &shortName, &longName, &message }) {
        EXPECT_TRUE(text->Layout().Fits) << text->GetText();
        EXPECT_LE(text->Layout().Preferred.X, RectTransform::Of(text->GetGameObject())->Size().X + 0.01f) << text->GetText();
    }
}
