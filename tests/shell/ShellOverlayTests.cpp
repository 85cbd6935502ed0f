// The shared popups as built for the scenes: shown by their managers, closed by their buttons.
#include "ShellFixture.h"

#include "platform/async/TaskScope.h"
#include "shell/ErrorManager.h"
#include "shell/InfoManager.h"
#include "shell/ShellOverlay.h"
#include "shell/UIBlocker.h"

using namespace Platform;
using namespace UI;
using ShellTests::ShellFixture;

using ShellOverlayTest = ShellFixture;

// Drives three popups in turn through a headless engine: the error window, an info window awaited
// by a coroutine, and the tap blocker. Taps land at the centre of the real close buttons, so
// layout and event dispatch are tested together. The stages share one UI and their order matters:
// the last raycast expects to hit nothing, so both windows must be gone by then.
TEST_F(ShellOverlayTest, PopupsOpenThroughTheirManagersAndCloseWithTheirButtons)
{
    auto parts = ShellOverlay::Build(engine);
    ASSERT_EQ(ErrorManager::Instance(), parts.Errors);
    ASSERT_EQ(InfoManager::Instance(), parts.Info);
    ASSERT_EQ(UIBlocker::Instance(), parts.Blocker);
    runner.RunFrames(1);

    parts.Errors->Error("Сервис временно недоступен.", "");
    runner.RunFrames(5);
    auto* error = parts.Errors->ErrorObj.Get();
    ASSERT_TRUE(error->ActiveSelf());
    // The close button sits at the window's bottom, right of centre.
    auto* close = error->Find("Window/Close");
    ASSERT_NE(close, nullptr);
    Ui::Vector2 const closeAt = Ui::RectTransform::Of(*close)->WorldRect().Center();
    Pointer(Ui::InputKind::PointerDown, closeAt);
    Pointer(Ui::InputKind::PointerUp, closeAt);
    EXPECT_FALSE(error->ActiveSelf());

    bool confirmed = false;
    Async::TaskScope tasks;
    // The lambda captures nothing because a coroutine keeps its parameters but not the closure
    // object, which dies at the end of this statement.
    tasks.Spawn([](InfoManager& info, bool& flag) -> Async::Task<void> {
        co_await info.ConfirmInfoAsync("Команда заполнена");
        flag = true;
    }(*parts.Info, confirmed));
    runner.RunFrames(3);
    EXPECT_FALSE(confirmed);
    auto* ok = parts.Info->GetGameObject().Find("Window/Close");
    ASSERT_NE(ok, nullptr);
    Ui::Vector2 const okAt = Ui::RectTransform::Of(*ok)->WorldRect().Center();
    Pointer(Ui::InputKind::PointerDown, okAt);
    Pointer(Ui::InputKind::PointerUp, okAt);
    runner.RunFrames(3);
    EXPECT_TRUE(confirmed);

    // The hard block's veil takes every tap.
    parts.Blocker->HardBlock(true);
    runner.RunFrames(1);
    auto* hit = ui.Events().Raycast({ 540, 960 });
    ASSERT_NE(hit, nullptr);
    bool underBlocker = false;
    // The raycast may return a descendant of the blocker, so the parents are searched as well.
    for (auto* node = hit; node; node = node->Parent())
        underBlocker = underBlocker || node == parts.Blocker->Blocker.Get();
    EXPECT_TRUE(underBlocker) << hit->Name();
    parts.Blocker->HardBlock(false);
    auto* after = ui.Events().Raycast({ 540, 960 });
    // The streamed text is evaluated only when the check fails, so `after` is not null there.
    EXPECT_EQ(after, nullptr) << after->Name() << " under " << (after->Parent() ? after->Parent()->Name() : "");
}
