// The on-screen console's drawing: a text area at the screen's top showing the log, editable.
#include "ShellFixture.h"

#include "core/ConsoleToGUI.h"
#include "platform/ui/InputField.h"
#include "shell/ConsoleToGUIDrawer.h"

using namespace Platform;
using ShellTests::ShellFixture;

using ConsoleDrawerTest = ShellFixture;

// The edit is checked as a round trip: the static log is filled, one frame lets the drawer show
// it, and the changed text is read back from the same log.
TEST_F(ConsoleDrawerTest, ShowsTheLogInTheTopTextAreaAndKeepsEdits)
{
    auto& object = engine.CreateObject("Console");
    object.AddComponent<DebugStuff::ConsoleToGUI>();
    auto& drawer = object.AddComponent<DebugStuff::ConsoleToGUIDrawer>();
    DebugStuff::ConsoleToGUI::SetMyLog("первая строка");
    runner.RunFrames(1);
    auto* field = drawer.Field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "первая строка");
    // x 10, y 10, width 540 - 10, height 960 / 10, in window pixels.
    auto const& area = field->GetGameObject();
    // The rectangle's Y grows upward, so its top-left corner is X with YMax. Sizes are in canvas
    // units and need the scale factor to become pixels: 540 - 10 = 530 and 960 / 10 = 96.
    Ui::Rect const r = Ui::RectTransform::Of(area)->WorldRect();
    Ui::Vector2 const topLeft = ui.CanvasToScreen({ r.X, r.YMax() });
    EXPECT_NEAR(topLeft.X, 10, 0.01f);
    EXPECT_NEAR(topLeft.Y, 10, 0.01f);
    EXPECT_NEAR(r.Width * ui.ScaleFactor(), 530, 0.01f);
    EXPECT_NEAR(r.Height * ui.ScaleFactor(), 96, 0.01f);

    // The field has to be active before the event is dispatched, since typed text goes to the
    // field being edited.
    field->ActivateInputField();
    Ui::InputEvent typed;
    typed.Kind = Ui::InputKind::Text;
    typed.Text = "!";
    ui.Dispatch(typed);
    field->DeactivateInputField();
    EXPECT_EQ(DebugStuff::ConsoleToGUI::MyLog(), "первая строка!");
    engine.Destroy(object);
    runner.RunFrames(1);
}
