// The layout check on small screens built to break each rule once: overlapping widgets, a popup's
// veil, a mask, pictures past the window's edge and texts measured with the real font.
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowBleed.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Ui;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// At 540 × 960 the canvas is the reference 1080 × 1920.
struct LayoutCheckTest : UiTests::UiFixture {
    LayoutCheck check { ui };

    Engine::GameObject& ButtonAt(std::string name, Vector2 center, Vector2 size, Engine::GameObject* parent = nullptr)
    {
        auto& object = Box(std::move(name), center, size, parent);
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        return object;
    }

    Text& Label(std::string name, Vector2 center, Vector2 size, std::string text, float fontSize, Engine::GameObject* parent = nullptr)
    {
        auto& label = Box(std::move(name), center, size, parent).AddComponent<Text>(std::move(text), fontSize);
        label.Wrap = false;
        return label;
    }

    static void MoveTo(Engine::GameObject& object, Vector2 center) { RectTransform::Of(object)->AnchoredPosition = center; }
};

std::string Joined(std::vector<std::string> const& lines)
{
    std::string all;
    for (auto const& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

TEST_F(LayoutCheckTest, OverlappingWidgetsOfEveryKindAreNamedButTouchingAndNestedOnesAreNot)
{
    ButtonAt("Play", { 300, 1000 }, { 200, 100 });
    auto& shop = ButtonAt("Shop", { 500, 1000 }, { 200, 100 }); // edge to edge at x = 400
    auto& card = ButtonAt("Card", { 540, 500 }, { 400, 300 });
    ButtonAt("Info", { 350, 250 }, { 60, 60 }, &card); // a button inside a button
    auto& field = Box("Name", { 540, 1500 }, { 600, 120 });
    field.AddComponent<Image>();
    field.AddComponent<InputField>();
    auto& volume = Box("Volume", { 540, 1700 }, { 600, 60 });
    volume.AddComponent<Image>();
    volume.AddComponent<Slider>();
    EXPECT_THAT(check.Run(), IsEmpty());

    MoveTo(shop, { 450, 1000 });
    MoveTo(volume, { 540, 1560 });
    auto const findings = check.Run();
    EXPECT_THAT(findings,
        ElementsAre(AllOf(HasSubstr("widgets overlap"), HasSubstr("Canvas/Play "), HasSubstr("Canvas/Shop "), HasSubstr("share 50x100")),
            AllOf(HasSubstr("Canvas/Name "), HasSubstr("Canvas/Volume "))))
        << Joined(findings);
}

TEST_F(LayoutCheckTest, APopupsVeilTakesTheScreenOutOfThePairsButAWidgetOverAnotherIsStillAnOverlap)
{
    ButtonAt("Play", { 400, 1000 }, { 200, 150 });
    auto& popup = Box("Popup", { 540, 960 }, { 1080, 1920 });
    popup.AddComponent<Image>().SetColor(Color { 0, 0, 0, 0.5f });
    auto& window = Box("Window", { 540, 960 }, { 900, 600 }, &popup);
    window.AddComponent<Image>();
    ButtonAt("Ok", { 250, 340 }, { 300, 110 }, &window); // right over Play
    auto& cancel = ButtonAt("Cancel", { 650, 340 }, { 300, 110 }, &window);
    EXPECT_THAT(check.Run(), IsEmpty());

    MoveTo(cancel, { 500, 340 });
    auto findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("Canvas/Popup/Window/Ok "), HasSubstr("Canvas/Popup/Window/Cancel "), Not(HasSubstr("Play"))));

    // Without the veil the popup's buttons lie over the screen's.
    MoveTo(cancel, { 650, 340 });
    popup.GetComponent<Image>()->SetEnabled(false);
    window.GetComponent<Image>()->SetEnabled(false);
    findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("Canvas/Play "), HasSubstr("Canvas/Popup/Window/Ok ")));
    popup.SetActive(false);

    // A button hidden under another button is a fault, not a covered widget.
    ButtonAt("Under", { 540, 300 }, { 200, 100 });
    ButtonAt("Over", { 540, 300 }, { 200, 100 });
    findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("Canvas/Under "), HasSubstr("Canvas/Over ")));
}

TEST_F(LayoutCheckTest, AMaskLeavesOnlyWhatItShowsToTheRules)
{
    auto& list = Box("List", { 540, 1200 }, { 600, 400 });
    list.AddComponent<Image>();
    auto& mask = list.AddComponent<Mask>();
    ButtonAt("Item", { 300, 300 }, { 560, 120 }, &list);
    // Scrolled away: below the viewport, where the footer is, and past the window's bottom.
    ButtonAt("Hidden", { 300, -100 }, { 560, 120 }, &list);
    ButtonAt("Past", { 300, -1300 }, { 560, 120 }, &list);
    ButtonAt("Footer", { 540, 900 }, { 600, 120 });
    EXPECT_THAT(check.Run(), IsEmpty());

    mask.SetEnabled(false);
    auto const findings = check.Run();
    EXPECT_THAT(findings,
        ElementsAre(AllOf(HasSubstr("Canvas/List/Hidden "), HasSubstr("Canvas/Footer ")),
            AllOf(HasSubstr("outside the window 1080x1920"), HasSubstr("Canvas/List/Past "))))
        << Joined(findings);
}

TEST_F(LayoutCheckTest, WhatIsDrawnPastTheWindowsEdgeIsNamedUnlessItBleedsOnPurpose)
{
    auto& glow = Picture("Glow", { 100, 1900 }, { 400, 200 });
    Picture("Shade", { 1100, 100 }, { 100, 100 }).SetColor(Color::Clear()); // not drawn
    auto& gone = Picture("Gone", { -500, 100 }, { 100, 100 });
    gone.GetGameObject().SetActive(false);
    Label("Caption", { 540, 1950 }, { 400, 60 }, "", 40); // an empty text draws nothing
    auto findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_EQ(findings[0], "outside the window 1080x1920: Canvas/Glow [-100, 1800 400x200]");

    glow.GetGameObject().AddComponent<WindowBleed>();
    Picture("Ray", { -50, 100 }, { 300, 100 }, &glow.GetGameObject());
    EXPECT_THAT(check.Run(), IsEmpty());

    // A widget under it must still be reachable.
    ButtonAt("Close", { 350, 150 }, { 120, 120 }, &glow.GetGameObject());
    findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("outside the window"), HasSubstr("Canvas/Glow/Close ")));
}

TEST_F(LayoutCheckTest, TextIsMeasuredWithTheFontNotCountedInCharacters)
{
    for (bool wrap : { false, true }) {
        SCOPED_TRACE(wrap ? "wrapping" : "one line");
        auto& root = Box(wrap ? "Wrapped" : "Single", { 540, 960 }, { 1080, 1920 });
        // Four letters each, at the same size, in the same box: only the wide ones overflow.
        Label("Wide", { 540, 1000 }, { 120, 60 }, "WWWW", 40, &root).Wrap = wrap;
        Label("Narrow", { 540, 900 }, { 120, 60 }, "iiii", 40, &root).Wrap = wrap;
        auto const findings = check.Run();
        ASSERT_EQ(findings.size(), 1u) << Joined(findings);
        EXPECT_THAT(findings[0],
            AllOf(HasSubstr("text overflows its box"), HasSubstr("/Wide \"WWWW\""), HasSubstr("at size 40"), HasSubstr("box 120x60")));
        root.SetActive(false);
    }
}

TEST_F(LayoutCheckTest, BestFitTextIsJudgedAtTheSizeItEndsWith)
{
    auto& text = Label("Message", { 540, 960 }, { 500, 120 }, "The quick brown fox jumps over the lazy dog twice", 48);
    text.Wrap = true;
    auto findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("Canvas/Message "), HasSubstr("at size 48")));

    text.BestFit = true;
    text.MinSize = 10;
    text.MaxSize = 48;
    EXPECT_THAT(check.Run(), IsEmpty());
    EXPECT_LT(text.Layout().FontSize, 48);

    // The smallest size allowed is still too big.
    text.MinSize = 40;
    findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], HasSubstr("at size 40"));
}

TEST_F(LayoutCheckTest, JudgesTheLayoutAtTheWindowsSizeNow)
{
    // Anchored at the left edge, well to the right of the reference width: inside a landscape
    // window's wider canvas, past the right edge of a portrait one's.
    auto& panel = engine.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().Place({ 0, 0.5f }, { 1600, 0 }, { 400, 300 });
    panel.AddComponent<Image>();
    renderer.SetPixelSize({ 1280, 720 });
    EXPECT_THAT(check.Run(), IsEmpty());

    renderer.SetPixelSize({ 540, 960 });
    auto const findings = check.Run();
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_THAT(findings[0], AllOf(HasSubstr("outside the window 1080x1920"), HasSubstr("Canvas/Panel ")));
}
