// The whole client on a headless engine against a realm: the main menu's sign-in (its web view an
// HTTP agent) opens the City, whose profile shows the player and follows a purchase live; logout
// brings the main menu back without a session, and the next sign-in a new City.
#include "app/GameClient.h"
#include "city/ProfilePresenter.h"
#include "city/ProfileScreenView.h"
#include "city/ProfileView.h"

#include "api/repositories/PackagesRepository.h"
#include "core/IPlayerPrefs.h"
#include "core/PlayerPrefsKey.h"
#include "hubs/connection/EventsHub.h"
#include "main_menu/MainMenuView.h"
#include "platform/async/RunSync.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/net/http/HttpClient.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "platform/ui/UiSystem.h"
#include "shell/GameState.h"
#include "shell/UIBlocker.h"
#include "support/Pump.h"

#include "support/TestRealm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Platform;
using Data::PlayerPrefsKey;
namespace fs = std::filesystem;

namespace {

struct NoStatusCheck final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Net::HttpResponseMessage const&) override { }
};

} // namespace

TEST(CityAfterSignIn, TheMainMenusSignInOpensTheCityWhoseProfileFollowsAPurchaseUntilLogout)
{
    TestSupport::TestRealm realm("city-after-sign-in");
    if (!realm.Available())
        GTEST_SKIP() << "runeholm-realm was not built";
    // The client's stores go to the realm's folder (each test runs in a process of its own).
    ::setenv("XDG_DATA_HOME", realm.Folder().c_str(), 1);
    realm.Start();

    auto& dispatcher = Async::MainThreadDispatcher::Instance();
    {
        Runeholm::App::GameClient client(dispatcher);
        client.UseWebViewFactory(
            std::make_unique<Services::HeadlessWebViewFactory>(Services::HeadlessSignIn { "demo", "demo" }, dispatcher));
        auto& engine = client.GetEngine();
        Sdl::HeadlessRenderer renderer({ 540, 960 });
        Ui::UiSystem ui(engine, renderer);
        Engine::HeadlessRunner runner(engine);
        auto frameUntil = [&](std::function<bool()> const& done) {
            return TestSupport::PumpUntil(
                [&] {
                    runner.RunFrames(1);
                    return done();
                },
                std::chrono::seconds(30), dispatcher);
        };
        client.Start();
        runner.RunFrames(3);
        auto* menu = engine.FindObjectOfType<Runeholm::UI::MainMenu::MainMenuView>();
        ASSERT_NE(menu, nullptr);
        menu->SignInWithVelmira();

        UI::City::ProfileView* view = nullptr;
        ASSERT_TRUE(frameUntil([&] {
            view = engine.ActiveSceneName() == "City" ? engine.FindObjectOfType<UI::City::ProfileView>() : nullptr;
            return view && !view->_nick->GetText().empty();
        })) << "the City did not open with the profile";
        auto* state = UI::GameState::Instance();
        ASSERT_NE(state, nullptr);
        ASSERT_NE(UI::UIBlocker::Instance(), nullptr);
        EXPECT_FALSE(UI::UIBlocker::Instance()->IsHardBlocked) << "the main menu's loading state must not cover the City";
        EXPECT_EQ(view->_nick->GetText(), state->UserNick);
        EXPECT_EQ(view->_fur->GetText(), state->Fur.Floor().ToString());
        EXPECT_EQ(view->_energy->GetText(), UI::City::ProfilePresenter::EnergyText(state->Energy));

        auto* hub = dynamic_cast<Data::SignalRHub::EventsHub*>(&client.Project().Resolve<Data::SignalRHub::IEventsHub>());
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(frameUntil([&] { return hub->Connection().State() == Net::HubConnectionState::Connected; }));
        runner.RunFrames(10); // the subscription goes out right after the handshake

        // A purchase over REST with the player's own token.
        auto& prefs = client.Project().Resolve<Data::IPlayerPrefs>();
        Net::HttpClient api;
        api.SetBaseAddress(realm.Url());
        api.DefaultRequestHeaders().Set("Authorization", "Bearer " + prefs.GetString(PlayerPrefsKey::AccessToken));
        NoStatusCheck responses;
        Data::Repositories::PackagesRepository packages(api, responses);
        auto const packs
            = Async::RunSync(packages.GetList("buy-energy", std::nullopt, 10, std::nullopt), std::chrono::seconds(10), dispatcher);
        ASSERT_FALSE(packs.empty());
        auto const energy = state->Energy;
        Async::RunSync(packages.Buy(packs.front().Id, std::nullopt), std::chrono::seconds(10), dispatcher);
        ASSERT_TRUE(frameUntil([&] { return state->Energy != energy; })) << "the purchase did not arrive live";
        EXPECT_EQ(view->_energy->GetText(), UI::City::ProfilePresenter::EnergyText(state->Energy));
        EXPECT_EQ(view->_fur->GetText(), state->Fur.Floor().ToString());
        if (char const* keep = std::getenv("RUNEHOLM_SCREENSHOT_DIR")) {
            runner.RunFrames(1);
            renderer.SaveScreenshot((fs::path(keep) / "city-after-sign-in.png").string());
        }

        // The portraits came in the background, through the project's own loader.
        ASSERT_TRUE(frameUntil([&] { return !state->HeroIcons.empty(); })) << "no hero portraits";
        EXPECT_TRUE(state->HeroIcon("name-militiaman_evo-0_mult-1").IsSet());

        // The logout is on the profile screen, which the City's main screen opens.
        auto* entry = engine.SceneRoots().front()->Find("Navigation/Entries/Profile");
        ASSERT_NE(entry, nullptr);
        entry->GetComponent<Ui::Button>()->OnClick.Invoke();
        runner.RunFrames(2);
        auto* profileScreen = engine.FindObjectOfType<UI::City::ProfileScreenView>();
        ASSERT_NE(profileScreen, nullptr);
        profileScreen->_logoutButton->OnClick.Invoke();
        ASSERT_TRUE(frameUntil(
            [&] { return engine.ActiveSceneName() == "MainMenu" && hub->Connection().State() == Net::HubConnectionState::Closed; }));
        EXPECT_FALSE(prefs.HasKey(PlayerPrefsKey::AccessToken));
        EXPECT_FALSE(prefs.HasKey(PlayerPrefsKey::TokenProvider));

        // The main menu waits for a sign-in again; the next one opens a City of its own.
        menu = engine.FindObjectOfType<Runeholm::UI::MainMenu::MainMenuView>();
        ASSERT_NE(menu, nullptr);
        menu->SignInWithVelmira();
        ASSERT_TRUE(frameUntil([&] {
            view = engine.ActiveSceneName() == "City" ? engine.FindObjectOfType<UI::City::ProfileView>() : nullptr;
            return view && !view->_nick->GetText().empty();
        }));
        ASSERT_NE(UI::GameState::Instance(), nullptr);
        EXPECT_EQ(view->_nick->GetText(), UI::GameState::Instance()->UserNick);
        EXPECT_EQ(view->_energy->GetText(), UI::City::ProfilePresenter::EnergyText(UI::GameState::Instance()->Energy));
        EXPECT_TRUE(engine.FindObjectOfType<UI::City::ProfileScreenView>() == nullptr) << "the profile screen outlived its City";
        // A new sign-in, a new state: its portraits load again (the bundle now from the cache).
        EXPECT_TRUE(frameUntil([&] { return !UI::GameState::Instance()->HeroIcons.empty(); }));

        // Closed before the client goes, so that no answer the hub owes is still under way.
        hub->CloseConnection();
        EXPECT_TRUE(frameUntil([&] {
            auto const now = hub->Connection().State();
            return now == Net::HubConnectionState::Closed || now == Net::HubConnectionState::Initial;
        }));
    }
}
