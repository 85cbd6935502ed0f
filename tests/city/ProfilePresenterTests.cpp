// Tests of the profile presenter: the panel's texts, the hub's news, nickname change and logout.
#include "city/ProfilePresenter.h"

#include "api/LocalSignOut.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "main_menu/PlayerDataLoad.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/IGoogleSignIn.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

using namespace UI::City;
using Data::Decimal;
using Data::Guid;
using Data::PlayerPrefsKey;
using Data::Models::EventsHub::AccountSumChangeModel;
using Data::Models::EventsHub::ExpeditionTickProcessedModel;
using Data::Models::EventsHub::MaintenanceModel;
namespace fs = std::filesystem;

namespace {

struct PanelView final : IProfileView {
    std::string nick, fur, gem, energy, version;
    std::vector<std::pair<std::string, std::string>> errors;
    std::vector<std::string> infos;
    // Counted separately, so a test can see that a loading animation that was started was also
    // stopped.
    int loadingStarts = 0, loadingStops = 0;
    void SetNickname(std::string v) override { nick = std::move(v); }
    void SetFur(std::string v) override { fur = std::move(v); }
    void SetGem(std::string v) override { gem = std::move(v); }
    void SetEnergy(std::string v) override { energy = std::move(v); }
    void SetAppVersion(std::string v) override { version = std::move(v); }
    void LoadScene(std::string) override { }
    void ShowError(std::string message, std::string header) override { errors.emplace_back(std::move(message), std::move(header)); }
    void ShowInfo(std::string message) override { infos.push_back(std::move(message)); }
    void StartLoadingAnimation() override { ++loadingStarts; }
    void StopLoadingAnimation() override { ++loadingStops; }
    // Routines are dropped without being run, so nothing a routine would do shows up in these
    // tests.
    void StartRoutine(Platform::Engine::Routine) override { }
};

// Stands for the hub: like the real one, every connection starts without handlers.
struct Hub final : Data::Repositories::IEventsRepository {
    int connects = 0, closes = 0;
    // Lists rather than single handlers, so a handler registered twice on one connection shows as
    // a size of 2.
    std::vector<std::function<void(std::vector<AccountSumChangeModel> const&)>> sums;
    std::vector<std::function<void(ExpeditionTickProcessedModel const&)>> ticks;
    std::vector<std::function<void(std::optional<MaintenanceModel> const&)>> maintenance;
    Platform::Async::Task<void> ConnectAndSubscribe() override
    {
        ++connects;
        // Handlers registered before connecting are lost here, so the presenter has to register
        // them after each connect.
        sums.clear();
        ticks.clear();
        maintenance.clear();
        co_return;
    }
    void CloseConnection() override { ++closes; }
    void OnAccountListSumChanged(std::function<void(std::vector<AccountSumChangeModel> const&)> h) override
    {
        sums.push_back(std::move(h));
    }
    void OnExpeditionTickProcessed(std::function<void(ExpeditionTickProcessedModel const&)> h) override { ticks.push_back(std::move(h)); }
    void MaintenanceChanged(std::function<void(std::optional<MaintenanceModel> const&)> h) override { maintenance.push_back(std::move(h)); }

    // Calls the handlers directly, so a test can check the outcome on the next line.
    void Sums(std::vector<AccountSumChangeModel> const& changes) const
    {
        for (auto const& h : sums)
            h(changes);
    }
    void Tick(std::int64_t seconds) const
    {
        ExpeditionTickProcessedModel tick;
        tick.LastProcessedTick = seconds;
        for (auto const& h : ticks)
            h(tick);
    }
    void Maintenance(std::optional<MaintenanceModel> const& model) const
    {
        for (auto const& h : maintenance)
            h(model);
    }
};

struct Users final : Data::Repositories::IUserRepository {
    std::vector<std::string> nicknameRequests;
    // While this is empty, nickname changes are accepted; otherwise its text is thrown as the
    // error.
    std::string refusal;
    Platform::Async::Task<Data::Models::UserModel> GetMe() override { co_return Data::Models::UserModel {}; }
    Platform::Async::Task<std::vector<Data::Models::SumModel>> GetMyBalance() override { co_return std::vector<Data::Models::SumModel> {}; }
    Platform::Async::Task<std::optional<std::vector<Data::Models::SumModel>>> GetMyChestBalance() override { co_return std::nullopt; }
    Platform::Async::Task<void> ChangeMyNickname(std::string nickname) override
    {
        // Recorded before the refusal is thrown, so refused requests count as sent.
        nicknameRequests.push_back(nickname);
        if (!refusal.empty())
            throw std::runtime_error(refusal);
        co_return;
    }
};

struct ConnectionDelegate final : Data::Repositories::IEventsRepositoryConnectionDelegate {
    int told = 0;
    void OnEventsRepositoryConnected() override { ++told; }
};

struct Views final : UI::IViewManager {
    // Shown views are kept in order; hiding a view leaves no trace here.
    std::vector<UI::ViewKey> shown;
    void ShowView(UI::ViewKey key) override { shown.push_back(key); }
    void HideView(UI::ViewKey) override { }
};

struct Google final : Platform::Services::IGoogleSignIn {
    int signOuts = 0, disconnects = 0;
    std::optional<Platform::Services::GoogleSignInConfiguration> configuration;
    std::optional<Platform::Services::GoogleSignInConfiguration> const& Configuration() const override { return configuration; }
    void SetConfiguration(Platform::Services::GoogleSignInConfiguration c) override { configuration = std::move(c); }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignIn() override { co_return Platform::Services::GoogleSignInUser {}; }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignInSilently() override
    {
        co_return Platform::Services::GoogleSignInUser {};
    }
    void SignOut() override { ++signOuts; }
    void Disconnect() override { ++disconnects; }
};

// The amount is the balance after the change, not a difference: "250.75" for FUR makes the state's
// Fur 250.75. It is given as text so that Decimal parses it exactly.
AccountSumChangeModel Change(Guid account, std::string currency, char const* amount)
{
    AccountSumChangeModel change;
    change.AccountId = account;
    change.Currency = std::move(currency);
    change.AvailableAfter = Decimal::Parse(amount);
    return change;
}

class ProfileTest : public ::testing::Test {
protected:
    ProfileTest()
    {
        state.UserNick = "Ragnar";
        // The state learns the main account's id but not the chest's, so a change carrying `chest`
        // must not match the main account.
        state.UserAccounts.AccountId = main;
        state.Fur = Decimal::Parse("120.9");
        state.Gem = Decimal::Parse("3");
        state.Energy = Decimal::Parse("7");
        scope.Bind<Data::Repositories::IEventsRepository>().ToInstance(hub);
        scope.Bind<Data::Repositories::IUserRepository>().ToInstance(users);
        scope.Bind<UI::GameState>().ToInstance(state);
        scope.Bind<UI::IViewManager>().ToInstance(views);
        scope.Bind<Data::LocalSignOut>().ToInstance(signOut);
        // The same interface is bound twice on purpose: the presenter must tell both delegates,
        // not just the first or the last.
        scope.Bind<Data::Repositories::IEventsRepositoryConnectionDelegate>().ToInstance(toBattle);
        scope.Bind<Data::Repositories::IEventsRepositoryConnectionDelegate>().ToInstance(sacrifice);
    }
    ~ProfileTest() override { fs::remove(file); }

    // Calling it again replaces the presenter. The old one is destroyed by the assignment, before
    // the new one is injected and started, so two of them do not listen at once.
    ProfilePresenter& Started()
    {
        presenter = std::make_unique<ProfilePresenter>(view);
        presenter->Inject(scope);
        presenter->OnStart();
        return *presenter;
    }

    Guid main = Guid::Parse("6f9619ff-8b86-d011-b42d-00c04fc964ff");
    Guid chest = Guid::Parse("00000000-0000-0000-0000-0000000000c7");
    // The process id keeps test programs running side by side from sharing a preferences file.
    fs::path file = fs::temp_directory_path() / ("rh-profile-" + std::to_string(getpid()) + ".prefs");
    Platform::Engine::PlayerPrefs enginePrefs { file };
    Data::SecurePlayerPrefs securePrefs { enginePrefs, "profile-test-phrase" };
    UI::GameState state;
    Hub hub;
    Users users;
    Views views;
    Google google;
    // The order of these members matters: the file path comes before enginePrefs, which comes
    // before securePrefs, and this takes both stores and `google`.
    Data::LocalSignOut signOut { securePrefs, enginePrefs, google };
    ConnectionDelegate toBattle, sacrifice;
    Platform::Di::Container scope;
    PanelView view;
    // Declared last and so destroyed first, while the view, the state and the hub it works with
    // still exist.
    std::unique_ptr<ProfilePresenter> presenter;
};

} // namespace

TEST_F(ProfileTest, StartConnectsTellsTheDelegatesAndFillsThePanel)
{
    Started();
    EXPECT_EQ(hub.connects, 1);
    EXPECT_EQ(toBattle.told, 1);
    EXPECT_EQ(sacrifice.told, 1);
    // Exactly one handler of each kind: none would mean missed news, two would mean handling it
    // twice.
    EXPECT_EQ(hub.sums.size(), 1u);
    EXPECT_EQ(hub.ticks.size(), 1u);
    EXPECT_EQ(hub.maintenance.size(), 1u);
    EXPECT_EQ(view.nick, "Ragnar");
    // The fraction is cut off, not rounded: 120.9 shows as "120".
    EXPECT_EQ(view.fur, "120");
    EXPECT_EQ(view.gem, "3");
    EXPECT_EQ(view.energy, "7/25");
    EXPECT_EQ(view.version, Platform::Engine::Application::Version() + " (1007705)");
}

TEST_F(ProfileTest, EnergyShowsTheCapUpToTwentyFive)
{
    struct Case {
        char const* energy;
        char const* text;
    };
    // The comparison with 25 uses the full value, and the fraction is cut off afterwards. So 24.99
    // shows "24/25" and 25 shows "25/25", while 25.5 is above the cap and shows a plain "25".
    for (auto const& [energy, text] : { Case { "7", "7/25" }, Case { "25", "25/25" }, Case { "25.5", "25" }, Case { "26", "26" },
             Case { "0", "0/25" }, Case { "24.99", "24/25" } }) {
        // Set before Started(), because the panel is filled from the state on start.
        state.Energy = Decimal::Parse(energy);
        Started();
        EXPECT_EQ(view.energy, text) << energy;
    }
}

TEST_F(ProfileTest, OnlyTheMainAccountsFurGemAndEnergyReachThePanel)
{
    Started();
    state.ESS = Decimal::Parse("4");
    // Three of the six changes count. The chest's FUR fails on the account, ESS and the empty
    // currency on the currency. The chest's 999 follows the main account's 250.75, so without the
    // account check it would overwrite it.
    hub.Sums({ Change(main, "FUR", "250.75"), Change(main, "GEM", "12"), Change(main, "ENR", "30"), Change(chest, "FUR", "999"),
        Change(main, "ESS", "55"), Change(main, "", "77") });
    EXPECT_EQ(state.Fur, Decimal::Parse("250.75"));
    EXPECT_EQ(view.fur, "250");
    EXPECT_EQ(state.Gem, Decimal::Parse("12"));
    EXPECT_EQ(view.gem, "12");
    EXPECT_EQ(state.Energy, Decimal::Parse("30"));
    EXPECT_EQ(view.energy, "30");
    EXPECT_EQ(state.ESS, Decimal::Parse("4"));

    // Falling from 30 to 24 brings the "/25" back, so the form is chosen anew on each change.
    hub.Sums({ Change(main, "ENR", "24") });
    EXPECT_EQ(view.energy, "24/25");
    hub.Sums({ Change(chest, "ENR", "1") });
    EXPECT_EQ(view.energy, "24/25");
}

TEST_F(ProfileTest, ThePanelRedrawsFromTheStatesNewsWhoeverChangedIt)
{
    Started();
    // An altar or the to-battle screen changing the state: the panel follows.
    state.SetBalance(UI::BalanceAccount::Main, "FUR", Decimal::Parse("99.5"));
    state.SetBalance(UI::BalanceAccount::Main, "ENR", Decimal::Parse("25"));
    // Sent after the main account's FUR, so a panel that ignored the account would show 1000
    // instead of 99.
    state.SetBalance(UI::BalanceAccount::Chest, "FUR", Decimal::Parse("1000"));
    state.SetBalance(UI::BalanceAccount::Main, "ESS", Decimal::Parse("1000"));
    state.SetNickname("Bjorn");
    EXPECT_EQ(view.fur, "99");
    EXPECT_EQ(view.energy, "25/25");
    EXPECT_EQ(view.gem, "3");
    EXPECT_EQ(view.nick, "Bjorn");

    // A whole reload arrives in one call and must refresh the nickname and the balance alike.
    UI::PlayerAnswers reload;
    reload.me.Nickname = "Ivar";
    reload.balance = { Data::Models::SumModel { "GEM", Decimal::Parse("8") } };
    state.ApplyLoad(reload, 0);
    EXPECT_EQ(view.nick, "Ivar");
    EXPECT_EQ(view.gem, "8");

    presenter.reset(); // the city is gone: its panel hears nothing more
    // A marker the presenter could not have written: if it were still listening, the next balance
    // change would replace it with "1".
    view.fur = "unchanged";
    state.SetBalance(UI::BalanceAccount::Main, "FUR", Decimal::Parse("1"));
    EXPECT_EQ(view.fur, "unchanged");
}

TEST_F(ProfileTest, AnExpeditionTickSetsTheServerClockOffset)
{
    Started();
    // Rounded down to whole seconds, because the hub's tick is an integer.
    auto const now = static_cast<std::int64_t>(std::floor(Runeholm::UI::MainMenu::PlayerDataLoad::DeviceNow()));
    hub.Tick(now + 3600);
    // The offset is the tick minus the device's clock. The clock may move on between the two
    // readings, so 3600 can come out as 3599 or 3598, but not higher.
    EXPECT_GE(state.ServerTimestampSecondsOffset, 3598);
    EXPECT_LE(state.ServerTimestampSecondsOffset, 3600);
    hub.Tick(now - 120);
    EXPECT_GE(state.ServerTimestampSecondsOffset, -122);
    // One second above -120 is allowed for rounding, as the device's clock has a fraction and the
    // offset is whole.
    EXPECT_LE(state.ServerTimestampSecondsOffset, -119);
}

TEST_F(ProfileTest, AStartedMaintenanceShowsTheScreenAndAPlannedOneIsAnnounced)
{
    Started();
    // The last field tells whether the maintenance has started: false gives a notice, true opens
    // the screen.
    hub.Maintenance(MaintenanceModel { 638000000000000000, 638000036000000000, false });
    ASSERT_EQ(view.infos.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test; the rest of the message is left unchecked.
    EXPECT_EQ(view.infos[0].rfind("Внимание! ", 0), 0u) << view.infos[0];
    EXPECT_TRUE(views.shown.empty());

    hub.Maintenance(MaintenanceModel { 638000000000000000, 638000036000000000, true });
    ASSERT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(views.shown[0], UI::ViewKey::MaintenanceScreen);
    // Still one: a maintenance that has started opens the screen without a second notice.
    EXPECT_EQ(view.infos.size(), 1u);

    hub.Maintenance(std::nullopt); // over or cancelled: the profile has nothing to do
    EXPECT_EQ(views.shown.size(), 1u);
    EXPECT_EQ(view.infos.size(), 1u);
}

TEST_F(ProfileTest, ComingBackFromTheBackgroundConnectsAgainWithEveryHandler)
{
    Started();
    // Going to the background must not connect; the connection is renewed on the way back.
    presenter->OnApplicationPause(true);
    EXPECT_EQ(hub.connects, 1);

    presenter->OnApplicationPause(false);
    EXPECT_EQ(hub.connects, 2);
    EXPECT_EQ(toBattle.told, 2);
    EXPECT_EQ(sacrifice.told, 2);
    // The hub dropped its handlers on the second connect, so this reaches the panel only if the
    // presenter registered them again.
    hub.Sums({ Change(main, "GEM", "40") });
    EXPECT_EQ(view.gem, "40");
    hub.Maintenance(MaintenanceModel { 1, 2, true });
    EXPECT_EQ(views.shown.size(), 1u) << "maintenance notices are heard on the new connection too";
}

TEST_F(ProfileTest, NewsArrivingAfterTheCityIsGoneChangeNothing)
{
    Started();
    // The hub still holds the handlers, since it clears them only on connect. They are called
    // below after their presenter is destroyed, so they must notice that by themselves and leave
    // the state alone.
    presenter.reset();
    hub.Sums({ Change(main, "FUR", "1") });
    hub.Maintenance(MaintenanceModel { 1, 2, true });
    // If handled, a tick of 0 would set a huge negative offset, so the check for 0 below would
    // catch it.
    hub.Tick(0);
    EXPECT_EQ(state.Fur, Decimal::Parse("120.9"));
    EXPECT_TRUE(views.shown.empty());
    EXPECT_EQ(state.ServerTimestampSecondsOffset, 0);
}

TEST_F(ProfileTest, WithoutDelegatesTheProfileStillConnects)
{
    // The same bindings as the fixture's, minus the delegates: having none bound must not stop the
    // start.
    Platform::Di::Container bare;
    bare.Bind<Data::Repositories::IEventsRepository>().ToInstance(hub);
    bare.Bind<Data::Repositories::IUserRepository>().ToInstance(users);
    bare.Bind<UI::GameState>().ToInstance(state);
    bare.Bind<UI::IViewManager>().ToInstance(views);
    bare.Bind<Data::LocalSignOut>().ToInstance(signOut);
    ProfilePresenter alone(view);
    alone.Inject(bare);
    alone.OnStart();
    EXPECT_EQ(hub.connects, 1);
    EXPECT_EQ(hub.sums.size(), 1u);
}

TEST_F(ProfileTest, UnchangedOrInvalidNicknamesSendNothing)
{
    Started();
    struct Case {
        char const* nickname;
        bool rejected;
    };
    // The current nickname is passed over silently, while the others are rejected with an error. A
    // space, Cyrillic letters, an empty name and a trailing tab are each refused before a request
    // is made.
    for (auto const& [nickname, rejected] : { Case { "Ragnar", false }, Case { "Ragnar Lodbrok", true }, Case { "Рагнар", true },
             Case { "", true }, Case { "Ragnar\t", true } }) {
        // Cleared for each case, so the expected single error belongs to the nickname just tried.
        view.errors.clear();
        Platform::Async::RunSync(presenter->ChangeNickname(nickname));
        if (rejected) {
            ASSERT_EQ(view.errors.size(), 1u) << nickname;
            EXPECT_EQ(view.errors[0], std::make_pair(std::string("Недопустимый никнейм"), std::string())) << nickname;
        } else {
            EXPECT_TRUE(view.errors.empty()) << nickname;
        }
    }
    EXPECT_TRUE(users.nicknameRequests.empty());
    // The check comes before the loading animation, so a rejected name does not make it flicker.
    EXPECT_EQ(view.loadingStarts, 0);
    EXPECT_EQ(state.UserNick, "Ragnar");
}

TEST_F(ProfileTest, AnAcceptedNicknameIsStoredAndShown)
{
    Started();
    // Digits, an underscore, braces and an exclamation mark are allowed, unlike the space and tab
    // refused above.
    Platform::Async::RunSync(presenter->ChangeNickname("Bj0rn_{Iron}!"));
    EXPECT_EQ(users.nicknameRequests, std::vector<std::string> { "Bj0rn_{Iron}!" });
    EXPECT_EQ(state.UserNick, "Bj0rn_{Iron}!");
    EXPECT_EQ(view.nick, "Bj0rn_{Iron}!");
    EXPECT_TRUE(view.errors.empty());
    EXPECT_EQ(view.loadingStarts, 1);
    EXPECT_EQ(view.loadingStops, 1);
}

TEST_F(ProfileTest, ARefusedNicknameShowsTheErrorAndPutsTheOldOneBack)
{
    Started();
    users.refusal = "nickname_taken: That nickname is taken";
    view.nick = "Bjorn"; // what the player typed into the field
    // The refusal is thrown inside the task, and ChangeNickname has to catch it: an exception
    // escaping from here would fail the test.
    Platform::Async::RunSync(presenter->ChangeNickname("Bjorn"));
    EXPECT_EQ(users.nicknameRequests.size(), 1u);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_EQ(view.errors[0].first, users.refusal);
    EXPECT_EQ(view.errors[0].second, "");
    // The field held "Bjorn", so the presenter must write the old name back; leaving the view
    // alone would fail here.
    EXPECT_EQ(view.nick, "Ragnar");
    EXPECT_EQ(state.UserNick, "Ragnar");
    // The animation must stop on the failing path too, or the player would be left behind a
    // loading screen.
    EXPECT_EQ(view.loadingStops, 1);
}

TEST_F(ProfileTest, LogoutForgetsEverythingButTheOnboardingVersionOnDiskAndClosesTheHub)
{
    struct Case {
        char const* provider;
        int googleSignOuts;
    };
    // The provider stored with the tokens decides whether Google is signed out as well: not at all
    // for the first case, once for the second.
    for (auto const& [provider, googleSignOuts] : { Case { "Velmira", 0 }, Case { "Google", 1 } }) {
        google.signOuts = google.disconnects = 0;
        securePrefs.SetString(PlayerPrefsKey::AccessToken, "access");
        securePrefs.SetString(PlayerPrefsKey::RefreshToken, "refresh");
        securePrefs.SetString(PlayerPrefsKey::TokenProvider, provider);
        enginePrefs.SetString(PlayerPrefsKey::LanguageId, "1");
        enginePrefs.SetString(PlayerPrefsKey::TrainingVersion, "3");
        // Puts the keys on disk first, so their absence later shows that logout removed them from
        // the file and not just from memory.
        enginePrefs.Save();
        Started();
        // The hub's counter is not reset between the cases, and replacing the presenter might also
        // close it, so the count is taken right before logout.
        int const closes = hub.closes;

        presenter->OnLogout();

        EXPECT_EQ(hub.closes, closes + 1) << provider;
        EXPECT_EQ(google.signOuts, googleSignOuts) << provider;
        EXPECT_EQ(google.disconnects, googleSignOuts) << provider;
        // A second store opened on the same file sees what was saved, not what the first one holds
        // in memory.
        Platform::Engine::PlayerPrefs reread(file); // what a killed client would find
        // Needs the phrase the fixture's store was made with; under another one, a key that is
        // still there might not be found.
        Data::SecurePlayerPrefs secureReread(reread, "profile-test-phrase");
        EXPECT_EQ(reread.GetString(PlayerPrefsKey::TrainingVersion), "3") << provider;
        EXPECT_FALSE(reread.HasKey(PlayerPrefsKey::LanguageId)) << provider;
        EXPECT_FALSE(secureReread.HasKey(PlayerPrefsKey::AccessToken)) << provider;
        EXPECT_FALSE(secureReread.HasKey(PlayerPrefsKey::RefreshToken)) << provider;
        EXPECT_FALSE(secureReread.HasKey(PlayerPrefsKey::TokenProvider)) << provider;
    }
}

TEST_F(ProfileTest, LogoutWithoutAnOnboardingVersionLeavesTheStoreEmpty)
{
    securePrefs.SetString(PlayerPrefsKey::AccessToken, "access");
    Started();
    presenter->OnLogout();
    Platform::Engine::PlayerPrefs reread(file);
    // Logout carries the onboarding version over the wipe, but must not write an entry for it when
    // there was none.
    EXPECT_FALSE(reread.HasKey(PlayerPrefsKey::TrainingVersion));
    EXPECT_FALSE(Data::SecurePlayerPrefs(reread, "profile-test-phrase").HasKey(PlayerPrefsKey::AccessToken));
}
