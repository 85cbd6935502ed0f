// The error popup's translation and window sizing, the information popup's confirmation wait,
// and the game state's newest-instance rule.
#include "ShellFixture.h"

#include "platform/async/TaskScope.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "shell/ErrorManager.h"
#include "shell/GameState.h"
#include "shell/InfoManager.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace UI;
using ShellTests::ShellFixture;

namespace {

// The members are built in the order they are declared, and the later ones use the earlier: the
// window needs the popup, the description needs the window, and the manager points at all of them.
// Reordering them would use references not yet bound.
struct ErrorPopupTest : ShellFixture {
    Engine::GameObject& popup = Box("ErrorObj", {}, { 1080, 1920 });
    Engine::GameObject& window = Box("Window", {}, { 900, 300 }, &popup);
    Ui::Text& header = Box("Header", { 0, 100 }, { 800, 80 }, &window).AddComponent<Ui::Text>();
    Ui::Text& description = MakeDescription();
    ErrorManager& errors = MakeManager();

    Ui::Text& MakeDescription()
    {
        auto& object = engine.CreateObject("Description", &window);
        // The description is stretched inside the window with fixed margins, so a higher window
        // gives the text more room and a larger fitting size.
        object.AddComponent<Ui::RectTransform>().Stretch(40, 40, 120, 40);
        auto& text = object.AddComponent<Ui::Text>();
        text.BestFit = true;
        text.MinSize = 30;
        text.MaxSize = ErrorManager::MaxFontSize;
        return text;
    }
    ErrorManager& MakeManager()
    {
        auto& manager = engine.CreateObject("ErrorManager").AddComponent<ErrorManager>();
        manager.ErrorObj = &popup;
        manager.Header = &header;
        manager.Description = &description;
        manager.Window = Ui::RectTransform::Of(window);
        manager.Canvas = Ui::RectTransform::Of(canvas);
        popup.SetActive(false);
        return manager;
    }
    // Runs the frames and notes the window's height only when it differs from the last one noted,
    // so the result is the series of sizing steps and not one value per frame. With at least one
    // frame it is never empty, so back() may be used.
    std::vector<float> Heights(int frames)
    {
        std::vector<float> heights;
        for (int i = 0; i < frames; ++i) {
            runner.RunFrames(1);
            float const h = Ui::RectTransform::Of(window)->Size().Y;
            if (heights.empty() || heights.back() != h)
                heights.push_back(h);
        }
        return heights;
    }
};

} // namespace

TEST_F(ErrorPopupTest, ATextThatFitsAtFullSizeGetsAWindowAThirdOfTheCanvasHigh)
{
    errors.Error("Нет сети", "");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(header.GetText(), "Error"); // no Settings: phrases as they are, "Error" for no header
    auto const heights = Heights(10);
    // A third is 0.34 here: 1920 * 0.34 = 652.8.
    EXPECT_NEAR(heights.back(), 1920 * 0.34f, 0.01f);
    EXPECT_EQ(errors.FontSize, ErrorManager::MaxFontSize);
}

TEST_F(ErrorPopupTest, ALongerTextGrowsTheWindowByTenthsUpToEightyPercent)
{
    std::string message;
    // Each round adds five bytes, so the message ends at exactly 300 bytes, or 60 words.
    while (message.size() < 300)
        message += "word ";
    errors.Error(message, "Header");
    auto const heights = Heights(40);
    ASSERT_GE(heights.size(), 3u);
    // One step is a tenth of the canvas height, 192. The three heights asserted above guarantee at
    // least two comparisons.
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i] - heights[i - 1], 192, 0.01f);
    // Growth stops at the first step that reaches 80 percent, 1536, so the last height may pass it
    // by less than one step and stays under 1728. From 652.8, for example, the fifth step would
    // give 1612.8.
    EXPECT_GE(heights.back(), 1920 * 0.8f - 0.01f);
    EXPECT_LT(heights.back(), 1920 * 0.8f + 192);
    EXPECT_FALSE(errors.CanMakeLess);
    // A new error sizes afresh.
    errors.Error("OK", "");
    // Read before another frame runs, so it is the call to Error itself that clears what the long
    // message left behind.
    EXPECT_TRUE(errors.CanMakeLess);
    EXPECT_EQ(errors.FontSize, 0);
}

TEST(ErrorManager, ObservedSizesRoundHalvesToEven)
{
    // The two exact halves go to the even neighbour, 106.5 down and 107.5 up. Rounding halves
    // upward would give 107 for the first.
    EXPECT_EQ(ErrorManager::RoundHalfToEven(106.5), 106);
    EXPECT_EQ(ErrorManager::RoundHalfToEven(107.5), 108);
    EXPECT_EQ(ErrorManager::RoundHalfToEven(52.49), 52);
    EXPECT_EQ(ErrorManager::RoundHalfToEven(52.51), 53);
}

TEST_F(ErrorPopupTest, CopyPutsTheMessageOnTheClipboard)
{
    struct Clipboard final : Ui::ISystemShell {
        std::string text;
        void SetClipboardText(std::string const& t) override { text = t; }
        std::string GetClipboardText() override { return text; }
        void OpenUrl(std::string const&) override { }
    } clipboard;
    // Declared after the clipboard it points to, so it is destroyed before it.
    Ui::UiSystem withShell(engine, renderer, &clipboard);
    errors.Error("Текст ошибки", "");
    errors.Copy();
    EXPECT_EQ(clipboard.text, "Текст ошибки");
}

using InfoPopupTest = ShellFixture;

TEST_F(InfoPopupTest, ConfirmationCompletesOnlyAfterThePopupIsClosedCheckingEveryFifteenMilliseconds)
{
    auto& popup = Box("Info", {}, { 800, 400 });
    auto& label = Box("Label", {}, { 800, 400 }, &popup).AddComponent<Ui::Text>();
    auto& info = popup.AddComponent<InfoManager>();
    info._descriptionLabel = &label;
    EXPECT_FALSE(popup.ActiveSelf()); // hidden as soon as it is the instance

    bool done = false;
    Async::TaskScope tasks;
    // The manager and the flag are parameters, not captures. The lambda is a temporary that is
    // gone after this statement while its coroutine still waits; parameters live in the
    // coroutine's own frame, captures would be left dangling.
    tasks.Spawn([](InfoManager& manager, bool& flag) -> Async::Task<void> {
        co_await manager.ConfirmInfoAsync("Команда заполнена");
        flag = true;
    }(info, done));
    // True before any frame has run, so spawning the task carries it at once to its first wait.
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(label.GetText(), "Команда заполнена");
    // A 1 ms frame clock shows the 15 ms polling step.
    Engine::HeadlessRunner fine(engine, 0.001);
    // 40 frames of 1 ms span more than two polling steps, so the wait has looked at the open popup
    // and gone on waiting.
    fine.RunFrames(40);
    EXPECT_FALSE(done);
    popup.SetActive(false);
    double const closedAt = engine.Time();
    fine.RunUntil([&] { return done; }, 100);
    EXPECT_TRUE(done);
    // At worst the popup closes just after a check and a full 15 ms passes; the extra half
    // millisecond, half a frame, allows for rounding in the clock.
    EXPECT_LE(engine.Time() - closedAt, 0.0155);
    EXPECT_GT(engine.Time() - closedAt, 0.0);
}

TEST_F(InfoPopupTest, ASecondGameStateReplacesTheFirst)
{
    auto& first = engine.CreateObject("GameState").AddComponent<GameState>();
    first.UserNick = "old";
    // The component becomes the instance as soon as it is added, without a frame in between.
    EXPECT_EQ(GameState::Instance(), &first);
    auto& second = engine.CreateObject("GameState").AddComponent<GameState>();
    // After this frame the search finds the second state, so the reference to the first is not
    // used again.
    runner.RunFrames(1);
    EXPECT_EQ(GameState::Instance(), &second);
    EXPECT_EQ(engine.FindObjectOfType<GameState>(), &second);
    // The replacement starts from defaults; the nickname "old" is not carried over.
    EXPECT_TRUE(second.UserNick.empty());
    EXPECT_EQ(second.TeamNumForBattle, 0);
    EXPECT_FALSE(second.SelectedPveEnergyMultiplier.has_value());
}
