// Tests of the profile panel's view: its texts, its controls and the engine's notices.
#include "city/ProfileView.h"

#include "platform/di/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace UI::City;
using namespace Platform;

namespace {

// Runs a ProfileView on a headless engine and checks what it writes into its texts and what it
// passes on to its presenter. Recorder takes the presenter's place and turns each callback into
// one string, so a test can compare the whole sequence at once. Make has to run first in a test:
// it binds the recorder, hands it the engine that OnLogout reads, and wakes the panel last.
struct Recorder final : IProfilePresenter {
    std::vector<std::string> calls;
    Engine::Engine* engine = nullptr;
    void OnStart() override { calls.push_back("start"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnLogout() override
    {
        // Read inside the callback, the flag shows the order of the logout: "no" here and a
        // pending load after the click mean the presenter hears of it before the scene is
        // requested.
        calls.push_back(std::string("logout, scene load pending: ") + (engine->IsSceneLoadPending() ? "yes" : "no"));
    }
    void OnChangeNickname(std::string value) override { calls.push_back("nickname " + value); }
};

struct ProfileViewTest : ::testing::Test {
    // The engine is built from the dispatcher and the runner from the engine, so these members
    // have to stay in this order.
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Recorder presenter;
    Di::Container scope;

    Ui::Text& AddText(Engine::GameObject& parent)
    {
        auto& object = engine.CreateObject("Text", &parent);
        object.AddComponent<Ui::RectTransform>();
        return object.AddComponent<Ui::Text>("");
    }

    ProfileView& Make()
    {
        presenter.engine = &engine;
        scope.Bind<IProfilePresenter>().ToInstance(presenter);
        engine.RegisterScene("MainMenu", [](Engine::Engine& e) { e.CreateObject("MainMenu"); });
        auto& panel = engine.CreateObject("Profile");
        panel.SetActive(false); // wakes once its references are set, as a built scene does
        panel.AddComponent<Ui::RectTransform>();
        auto& view = panel.AddComponent<ProfileView>();
        view._nick = &AddText(panel);
        view._nickInProfile = &AddText(panel);
        view._fur = &AddText(panel);
        auto& field = engine.CreateObject("Field", &panel);
        field.AddComponent<Ui::RectTransform>();
        view._newNickname = &field.AddComponent<Ui::InputField>();
        auto& button = engine.CreateObject("Logout", &panel);
        button.AddComponent<Ui::RectTransform>();
        view._logoutButton = &button.AddComponent<Ui::Button>();
        view.Inject(scope);
        panel.SetActive(true);
        return view;
    }
};

} // namespace

TEST_F(ProfileViewTest, TheNicknameGoesIntoBothTextsAndTheField)
{
    auto& view = Make();
    view.SetNickname("Ragnar");
    view.SetFur("120");
    view.SetGem("5"); // no text for it in this layout: skipped
    EXPECT_EQ(view._nick->GetText(), "Ragnar");
    EXPECT_EQ(view._nickInProfile->GetText(), "Ragnar");
    EXPECT_EQ(view._newNickname->GetText(), "Ragnar");
    EXPECT_EQ(view._fur->GetText(), "120");
}

TEST_F(ProfileViewTest, StartPauseResumeSubmitAndLogoutReachThePresenterInOrder)
{
    auto& view = Make();
    // The frame lets the view start, which puts "start" ahead of the pause notices.
    runner.RunFrames(1);
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    view._newNickname->OnSubmit.Invoke("Bjorn");
    view._logoutButton->OnClick.Invoke();
    EXPECT_EQ(
        presenter.calls, (std::vector<std::string> { "start", "pause", "resume", "nickname Bjorn", "logout, scene load pending: no" }));
    // The click only requests the scene; it becomes the active one during the next frame.
    EXPECT_TRUE(engine.IsSceneLoadPending());
    runner.RunFrames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
}
