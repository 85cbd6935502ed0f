// The client from its first frame: a sign-in on the identity service's page (the headless web view
// types the demo account) reaches the City with the player loaded, the next start resumes the
// stored session without the page, a running maintenance covers the menu until it ends, and the
// program itself ends cleanly on a stored session with its requests still under way.
#include "app/GameClient.h"
#include "app/WebViewSelection.h"

#include "collection/Dictionary.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/LogConsole.h"
#include "main_menu/MaintenanceScreenView.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/ChildProcess.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "platform/ui/Button.h"
#include "shell/ErrorManager.h"
#include "shell/GameState.h"
#include "shell/Settings.h"
#include "shell/UIBlocker.h"
#include "shell/ViewManager.h"
#include "support/Pump.h"

#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/wait.h>

namespace fs = std::filesystem;
using LoggerUtils::LogConsole;
using LoggerUtils::LogType;
using Platform::Services::HeadlessWebViewFactory;

namespace {

class ClientStartUp : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        realm = new TestSupport::TestRealm("client-start-up");
        if (!realm->Available())
            return;
        // The client's preference store lives here, not in the user's data folder; the store saves
        // once more at exit, after the realm's folder went, so that copy goes at exit as well
        // (registered before the store exists, so it runs after the store's last save).
        static std::filesystem::path const folder = realm->Folder();
        std::atexit([] { fs::remove_all(folder); });
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        realm->Start();
        auto& settings = Data::DeploymentSettings::Current();
        settings.Set(Data::DeploymentSettings::HEADLESS_SIGN_IN_USER, "demo");
        settings.Set(Data::DeploymentSettings::HEADLESS_SIGN_IN_PASSWORD, "demo");
        Data::EnvironmentConst::Reset();
    }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }
    void SetUp() override
    {
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
    }

    // A client as a windowless run makes it: its sign-in page is the headless agent, typing the
    // demo account from the settings.
    void StartClient()
    {
        client = std::make_unique<Runeholm::App::GameClient>();
        auto factory = Runeholm::App::WebViewSelection::For(nullptr, Data::DeploymentSettings::Current());
        webViews = dynamic_cast<HeadlessWebViewFactory*>(factory.get());
        ASSERT_NE(webViews, nullptr);
        client->UseWebViewFactory(std::move(factory));
        client->Start();
    }

    // Frames of `dt` seconds of game time until the condition holds; real time only bounds the
    // wait for the realm's answers.
    bool RunFramesUntil(std::function<bool()> const& done, double dt = 1.0 / 60)
    {
        return TestSupport::PumpUntil(
            [&] {
                client->GetEngine().Frame(dt);
                return done();
            },
            std::chrono::seconds(30));
    }

    Platform::Engine::GameObject& MainMenuObject(std::string const& path)
    {
        for (auto* root : client->GetEngine().SceneRoots())
            if (root->Name() == "MainMenu")
                if (auto* found = root->Find(path))
                    return *found;
        throw std::runtime_error("no MainMenu/" + path);
    }

    Runeholm::UI::MainMenu::MaintenanceScreenView* MaintenanceScreen() const
    {
        auto* found = client->GetEngine().FindWithTag("ViewManager");
        auto* manager = found ? found->GetComponent<UI::ViewManager>() : nullptr;
        auto& layer = manager->_layers.at(UI::ViewLayer::Screen);
        return layer.IsLayerEmpty() ? nullptr : dynamic_cast<Runeholm::UI::MainMenu::MaintenanceScreenView*>(layer.CurrentView.Get());
    }

    bool ErrorShown() const
    {
        auto* errors = UI::ErrorManager::Instance();
        return errors && errors->ErrorObj && errors->ErrorObj->ActiveSelf();
    }

    // A fresh store, the identity service's button, frames until the City (or an error).
    void SignInToTheCity()
    {
        Platform::Engine::PlayerPrefs::Default().DeleteAll();
        StartClient();
        auto& engine = client->GetEngine();
        ASSERT_TRUE(RunFramesUntil([&] { return engine.ActiveSceneName() == "MainMenu" && engine.FrameCount() > 2; }));
        MainMenuObject("LoginButtons/VelmiraButton").GetComponent<Platform::Ui::Button>()->OnClick.Invoke();
        ASSERT_TRUE(RunFramesUntil([&] { return engine.ActiveSceneName() == "City" || ErrorShown(); }));
        ASSERT_EQ(engine.ActiveSceneName(), "City");
    }

    static void Admin(std::vector<std::string> const& arguments) { ASSERT_EQ(realm->Admin(arguments), 0) << "admin " << arguments.front(); }

    struct ProgramRun {
        int status = -1;
        std::vector<std::string> lines; // its stdout and stderr together
        bool Shows(std::string const& text) const { return Count(text) > 0; }
        std::size_t Count(std::string const& text) const
        {
            return static_cast<std::size_t>(
                std::count_if(lines.begin(), lines.end(), [&](auto const& line) { return line.find(text) != std::string::npos; }));
        }
    };

    // The program as a windowless run starts it, on its embedded realm, with `home` as its data
    // folder and the log on; `signIn` gives it the headless sign-in settings.
    static ProgramRun RunProgram(fs::path const& home, bool signIn, std::uint64_t frames)
    {
        std::vector<std::pair<char const*, char const*>> const environment { { "XDG_DATA_HOME", home.c_str() },
            { "RUNEHOLM_API_BASE_URL", "" }, { "RUNEHOLM_OAUTH_API_BASE_URL", "" }, { "RUNEHOLM_ENABLE_CONSOLE_LOGS", "true" },
            { "RUNEHOLM_HEADLESS_SIGN_IN_USER", signIn ? "demo" : "" }, { "RUNEHOLM_HEADLESS_SIGN_IN_PASSWORD", signIn ? "demo" : "" } };
        std::vector<std::optional<std::string>> saved;
        for (auto const& [name, value] : environment) {
            auto const* old = std::getenv(name);
            saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name, value, 1);
        }
        ProgramRun run;
        {
            Platform::Services::ChildProcess child(
                { "/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", RUNEHOLM_CLIENT_PROGRAM, "--headless", "--frames", std::to_string(frames) });
            for (std::size_t i = 0; i < environment.size(); ++i)
                saved[i] ? setenv(environment[i].first, saved[i]->c_str(), 1) : unsetenv(environment[i].first);
            std::string line;
            auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!child.OutputEnded() && std::chrono::steady_clock::now() < deadline)
                if (child.ReadLine(line, std::chrono::seconds(1)))
                    run.lines.push_back(line);
            run.status = child.Finish(std::chrono::seconds(30));
        }
        return run;
    }

    static inline TestSupport::TestRealm* realm = nullptr;
    std::unique_ptr<Runeholm::App::GameClient> client;
    HeadlessWebViewFactory* webViews = nullptr;
};

} // namespace

TEST_F(ClientStartUp, ASignInOnThePageReachesTheCityAndTheNextStartResumesWithoutIt)
{
    Platform::Engine::PlayerPrefs::Default().DeleteAll();
    StartClient();
    auto& engine = client->GetEngine();
    ASSERT_TRUE(RunFramesUntil([&] { return engine.ActiveSceneName() == "MainMenu" && engine.FrameCount() > 2; }));
    EXPECT_FALSE(MainMenuObject("LoginButtons/AppleButton").ActiveSelf()) << "no Apple sign-in on this platform";
    EXPECT_FALSE(MainMenuObject("CloseWebViewButton").ActiveSelf());

    MainMenuObject("LoginButtons/VelmiraButton").GetComponent<Platform::Ui::Button>()->OnClick.Invoke();
    EXPECT_EQ(webViews->CreatedViews(), 1);
    ASSERT_TRUE(RunFramesUntil([&] { return engine.ActiveSceneName() == "City" || ErrorShown(); }));
    ASSERT_EQ(engine.ActiveSceneName(), "City");
    ASSERT_NE(UI::UIBlocker::Instance(), nullptr);
    EXPECT_FALSE(UI::UIBlocker::Instance()->IsHardBlocked) << "the City starts without the main menu's loading veil";

    auto* state = UI::GameState::Instance();
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->InventoryData.empty());
    EXPECT_FALSE(state->HeroNames.empty());
    EXPECT_FALSE(state->Abilities.empty());
    EXPECT_FALSE(state->TeamData.empty());
    EXPECT_FALSE(state->DifficultiesData.empty());
    EXPECT_FALSE(state->UserNick.empty());
    EXPECT_FALSE(state->PveDifficultiesData.empty());
    EXPECT_FALSE(state->PveEnergyMultipliers.empty());
    EXPECT_GT(state->Energy, Data::Decimal(0));
    EXPECT_LT(std::abs(state->ServerTimestampSecondsOffset), 5) << "the realm's clock is this machine's";
    ASSERT_NE(state->Dic, nullptr);
    EXPECT_EQ(state->Dic->CardDictionary.size(), 6u) << "one entry per rarity";

    // A second run on the same preference store: no page, straight to the City.
    client.reset();
    StartClient();
    ASSERT_TRUE(RunFramesUntil([&] { return client->GetEngine().ActiveSceneName() == "City" || ErrorShown(); }));
    EXPECT_EQ(client->GetEngine().ActiveSceneName(), "City");
    EXPECT_EQ(webViews->CreatedViews(), 0);
}

TEST_F(ClientStartUp, ARunningMaintenanceCoversTheMenuUntilItEnds)
{
    Admin({ "maintenance", "start", "--for", "5" });
    StartClient();
    // The template's text gives way to the realm's end time, "hh:mm d MMMM" (in the system's language).
    ASSERT_TRUE(RunFramesUntil(
        [&] { return MaintenanceScreen() && MaintenanceScreen()->_descriptionLabel->GetText().find(':') != std::string::npos; }));
    EXPECT_EQ(MaintenanceScreen()->_titleLabel->GetText(), UI::Settings::GetTranslatedPhraseIfPossible("Сервис временно недоступен."));

    Admin({ "maintenance", "end" });
    // The screen asks again once a minute (of game time).
    ASSERT_TRUE(RunFramesUntil([&] { return MaintenanceScreen() == nullptr; }, 0.5));
    EXPECT_EQ(client->GetEngine().ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(MainMenuObject("LoginButtons/VelmiraButton").ActiveInHierarchy());
}

TEST_F(ClientStartUp, AMaintenanceStartedDuringTheVisitCoversTheCityUntilItEnds)
{
    SignInToTheCity();
    ASSERT_EQ(MaintenanceScreen(), nullptr);

    // The realm announces both changes over the events hub within a second.
    Admin({ "maintenance", "start", "--for", "5" });
    ASSERT_TRUE(RunFramesUntil([&] { return MaintenanceScreen() != nullptr; }));
    EXPECT_EQ(client->GetEngine().ActiveSceneName(), "City");
    Admin({ "maintenance", "end" });
    ASSERT_TRUE(RunFramesUntil([&] { return MaintenanceScreen() == nullptr; }));
    EXPECT_EQ(client->GetEngine().ActiveSceneName(), "City");
}

// The stored session's start-up load, answered while the client ends: the answers wait in the
// queue that the client runs once more as it ends, after the scene (its presenter and its
// repositories) is gone. None of them may resume the load.
TEST_F(ClientStartUp, AnswersToTheStartUpLoadQueuedAsTheClientEndsResumeNothing)
{
    SignInToTheCity();
    client.reset();
    auto& settings = Data::DeploymentSettings::Current();
    settings.Set(Data::DeploymentSettings::ENABLE_CONSOLE_LOGS, "true");
    Data::EnvironmentConst::Reset();
    bool loadSent = false;
    bool ending = false;
    bool answerReadAfterTheEnd = false;
    auto const subscription = LogConsole::Subscribe([&](std::string const& message, std::string const&, LogType) {
        if (message.starts_with("Request:") && message.find("/teams/list") != std::string::npos)
            loadSent = true;
        if (ending && message.starts_with("Response from "))
            answerReadAfterTheEnd = true;
    });

    StartClient();
    EXPECT_TRUE(RunFramesUntil([&] { return loadSent; }));
    // The load's requests went out together; the first answer is queued, not yet run.
    EXPECT_TRUE(Platform::Async::MainThreadDispatcher::Instance().WaitForWork(std::chrono::seconds(10)));
    ending = true;
    client.reset();
    LogConsole::Unsubscribe(subscription);
    settings.Set(Data::DeploymentSettings::ENABLE_CONSOLE_LOGS, "false");
    Data::EnvironmentConst::Reset();
    EXPECT_FALSE(answerReadAfterTheEnd);
}

// The program as a player starts it, on a stored session and its embedded realm, ended at frame
// 100 while its start-up requests (and the events hub) may still be under way: every task still
// waiting ends with its owner, unresumed, and the process exits 0. Under the sanitizers a resumed
// frame or a leaked one fails the run.
TEST_F(ClientStartUp, AClientWithAStoredSessionEndedAtFrame100Exits0)
{
    SignInToTheCity();
    client.reset();
    Platform::Engine::PlayerPrefs::Default().Save();
    // The program's own realm runs on the database the session was made on, in its data folder.
    realm->Stop();
    auto const data = realm->Folder() / "runeholm";
    for (auto const& entry : fs::directory_iterator(realm->Folder()))
        if (entry.path().filename().string().starts_with("realm.db"))
            fs::copy_file(entry.path(), data / entry.path().filename(), fs::copy_options::overwrite_existing);
    auto const screenshot = realm->Folder() / "frame-100.png";
    setenv("RUNEHOLM_API_BASE_URL", "", 1);
    setenv("RUNEHOLM_OAUTH_API_BASE_URL", "", 1);
    Platform::Services::ChildProcess run({ RUNEHOLM_CLIENT_PROGRAM, "--headless", "--frames", "100", "--screenshot", screenshot.string() });
    unsetenv("RUNEHOLM_API_BASE_URL");
    unsetenv("RUNEHOLM_OAUTH_API_BASE_URL");
    // Waited for by itself, not by its output: a crashed client leaves its realm holding the pipe.
    int const status = run.Finish(std::chrono::seconds(120));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(screenshot));
}

// A windowless run given the headless sign-in settings presses the identity service's button by
// itself, once, and its page types the demo account: a fresh data folder reaches the City within
// 600 frames (10 s of real time). The next run resumes the stored session without pressing; a run
// without the settings stays on the menu.
TEST_F(ClientStartUp, AWindowlessRunWithTheSignInSettingsReachesTheCityByItself)
{
    auto const home = realm->Folder() / "fresh-home";
    fs::remove_all(home);
    fs::create_directories(home);

    auto const first = RunProgram(home, true, 600);
    std::string log;
    for (auto const& line : first.lines)
        log += line + "\n";
    ASSERT_TRUE(WIFEXITED(first.status)) << log;
    EXPECT_EQ(WEXITSTATUS(first.status), 0) << log;
    EXPECT_EQ(first.Count("Pressing the sign-in button by itself"), 1u) << log;
    EXPECT_TRUE(first.Shows("Scene City started")) << log;

    auto const second = RunProgram(home, true, 300);
    EXPECT_EQ(WEXITSTATUS(second.status), 0);
    EXPECT_FALSE(second.Shows("Pressing the sign-in button by itself")) << "a stored session needs no page";
    EXPECT_TRUE(second.Shows("Scene City started"));

    auto const other = realm->Folder() / "fresh-home-without-settings";
    fs::remove_all(other);
    fs::create_directories(other);
    auto const third = RunProgram(other, false, 300);
    EXPECT_EQ(WEXITSTATUS(third.status), 0);
    EXPECT_FALSE(third.Shows("Pressing the sign-in button by itself"));
    EXPECT_FALSE(third.Shows("Scene City started")) << "nobody pressed the button";
}
