// Tests of the onboarding: shown for a new version only, three pages, and the stored version.
#include "main_menu/OnboardingView.h"

#include "core/PlayerPrefsKey.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Runeholm::UI::MainMenu;
using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Gives every test its own engine, dictionary and preferences file. The process id in the file
// name keeps test processes running side by side from sharing stored versions. The order of the
// members matters: the engine takes the dispatcher, the runner and the overlay need the engine,
// and the preferences need the path.
struct OnboardingTest : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("rh-onboarding-" + std::to_string(getpid()) + ".prefs");
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Engine::PlayerPrefs prefs { file };
    UI::Dictionary dictionary;
    Engine::GameObject& overlay = engine.CreateObject("Training");
    Ui::Sprite on = Ui::Sprite::Named("onboarding/on");
    Ui::Sprite off = Ui::Sprite::Named("onboarding/off");

    // Removing a file that does not exist is no error, so this also holds for a test that stored
    // nothing.
    ~OnboardingTest() override { fs::remove(file); }

    // Builds the view as a scene would. Set the dictionary's version and the stored version before
    // calling this, because the view has already lived through a frame when it returns.
    OnboardingView& Make()
    {
        auto& view = engine.CreateObject("Onboarding").AddComponent<OnboardingView>();
        view.Dic = &dictionary;
        view.TrainingObj = &overlay;
        view.Prefs = &prefs;
        view.OnPage = on;
        view.OffPage = off;
        for (int i = 0; i < 3; ++i)
            view.Pages.push_back(&engine.CreateObject("Page").AddComponent<Ui::Image>());
        // The fields above are filled in before this frame, so the view's start-up code finds them
        // set.
        runner.RunFrames(1);
        return view;
    }
};

} // namespace

TEST_F(OnboardingTest, AFreshInstallWithVersionZeroDoesNotShowIt)
{
    dictionary.VersionOnBoarding = "0";
    Make();
    EXPECT_FALSE(overlay.ActiveSelf());
}

TEST_F(OnboardingTest, ANewVersionIsShownPagedThroughAndRememberedAtTheEnd)
{
    dictionary.VersionOnBoarding = "2";
    // The stored "1" differs from the dictionary's "2", which is what makes the overlay appear.
    prefs.SetString(Data::PlayerPrefsKey::TrainingVersion, "1");
    auto& view = Make();
    EXPECT_TRUE(overlay.ActiveSelf());
    view.Next();
    EXPECT_EQ(view.CurrentPage, 1);
    // Moving on from page 0 lights the marker of page 1 and turns the previous one off.
    EXPECT_EQ(view.Pages[1]->Sprite, on);
    EXPECT_EQ(view.Pages[0]->Sprite, off);
    view.Next();
    EXPECT_EQ(view.CurrentPage, 2);
    EXPECT_TRUE(overlay.ActiveSelf());
    view.Next(); // the last page finishes it
    EXPECT_FALSE(overlay.ActiveSelf());
    // Finishing stores the dictionary's version over the old "1".
    EXPECT_EQ(prefs.GetString(Data::PlayerPrefsKey::TrainingVersion), "2");
    // Pages can still be selected directly after the end, and the marker follows.
    view.SetPage(0);
    EXPECT_EQ(view.Pages[0]->Sprite, on);
}
