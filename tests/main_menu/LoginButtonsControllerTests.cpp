// Tests of the sign-in buttons' layout by the number of shown buttons.
#include "main_menu/LoginButtonsController.h"

#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

using namespace Runeholm::UI::MainMenu;
using namespace Platform;
using Engine::Ref;
using Ui::RectTransform;
using Ui::Vector2;

namespace {

// Checks that the controller counts the shown buttons, picks a layout with that many positions and
// hands the positions out in button order. Rect creates the buttons and the position markers as
// objects in one engine, and the controller moves the buttons when it starts and on each later
// enable. The dispatcher is declared before the engine and the engine before the runner, since
// each is built on the one before.
struct LoginButtonsTest : ::testing::Test {
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };

    RectTransform& Rect(std::string name, Vector2 position)
    {
        auto& rect = engine.CreateObject(std::move(name)).AddComponent<RectTransform>();
        rect.AnchoredPosition = position;
        return rect;
    }
};

} // namespace

TEST_F(LoginButtonsTest, TheLayoutWithAsManyPositionsAsShownButtonsPlacesThemInOrder)
{
    auto& apple = Rect("Apple", { 0, 0 });
    auto& google = Rect("Google", { 0, 0 });
    auto& velmira = Rect("Velmira", { 0, 0 });
    LoginButtonsPositions three({ Rect("p3a", { 0, 300 }), Rect("p3b", { 0, 200 }), Rect("p3c", { 0, 100 }) });
    LoginButtonsPositions two({ Rect("p2a", { -50, 150 }), Rect("p2b", { 50, 150 }) });
    // A second layout for two buttons, with positions of its own. The expected values below come
    // from the first one, so the first match wins.
    LoginButtonsPositions otherTwo({ Rect("q2a", { 9, 9 }), Rect("q2b", { 9, 9 }) });

    // Hidden before the controller starts, which leaves two shown buttons, Google and Velmira.
    apple.GetGameObject().SetActive(false); // as the view does when the screen is created
    auto& controller = engine.CreateObject("LoginButtons").AddComponent<LoginButtonsController>();
    controller.SetReferences({ apple, google, velmira }, { three, two, otherTwo });
    runner.RunFrames(1); // start
    EXPECT_EQ(google.AnchoredPosition, (Vector2 { -50, 150 }));
    EXPECT_EQ(velmira.AnchoredPosition, (Vector2 { 50, 150 }));
    // A hidden button takes no position and is not moved, so Google gets the first place.
    EXPECT_EQ(apple.AnchoredPosition, (Vector2 { 0, 0 }));

    apple.GetGameObject().SetActive(true);
    // Showing a button does not lay anything out by itself here; switching the controller off and
    // on does. Three buttons are now shown, so the layout with three positions applies.
    controller.SetEnabled(false);
    controller.SetEnabled(true); // every enable lays them out again
    EXPECT_EQ(apple.AnchoredPosition, (Vector2 { 0, 300 }));
    EXPECT_EQ(google.AnchoredPosition, (Vector2 { 0, 200 }));
    EXPECT_EQ(velmira.AnchoredPosition, (Vector2 { 0, 100 }));
}

TEST_F(LoginButtonsTest, WithoutAMatchingLayoutTheButtonsStayWhereTheyAre)
{
    auto& google = Rect("Google", { 7, 8 });
    LoginButtonsPositions two({ Rect("p2a", { -50, 150 }), Rect("p2b", { 50, 150 }) });
    auto& controller = engine.CreateObject("LoginButtons").AddComponent<LoginButtonsController>();
    // One shown button meets a layout for two. The count must match exactly, so no part of the
    // layout is used.
    controller.SetReferences({ google }, { two });
    runner.RunFrames(1);
    EXPECT_EQ(google.AnchoredPosition, (Vector2 { 7, 8 }));
}
