// Sign-in to the City against three sequential round trips of one request, both on loopback to
// one embedded realm and through the game's own client (session handler, secure store).
//
// Sign-in is timed from the moment the redirect with the code is handed to the sign-in service
// until the presenter asks for the scene "City": the token exchange, the update check, the
// thirteen requests and the filling of the game state. Filling in the sign-in page (the realm's
// password hashing) comes before that moment and is not timed.
//
// The main thread is driven two ways: "pumped" runs each completion as soon as it is posted (the
// pipeline's own latency); "frame-paced" runs the game's 60 frames a second loop, where posted
// work waits for the start of the next frame, as a player sees it.
//
// Usage: sign-in-timing [ITERATIONS] [--plain-store]
//   ITERATIONS: runs of each figure, 30 by default (one more, untimed, warms up);
//   --plain-store: the secure store without its encryption, to show what the encryption costs.
#include "api/HttpClientFactory.h"
#include "api/OAuthTokenRepository.h"
#include "api/SessionHandler.h"
#include "api/GoogleAccountPrefsStore.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ExpeditionsRepository.h"
#include "api/repositories/HeroesRepository.h"
#include "api/repositories/MaintenanceRepository.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "api/repositories/SettingsRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "api/repositories/UserRepository.h"
#include "collection/Dictionary.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "main_menu/FirebaseMessagesService.h"
#include "main_menu/GoogleSignInService.h"
#include "main_menu/MainMenuPresenter.h"
#include "main_menu/Pkce.h"
#include "main_menu/PlayerDataLoad.h"
#include "main_menu/VelmiraSignInService.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RealTimeLoop.h"
#include "platform/services/DesktopFirebase.h"
#include "platform/services/DesktopGoogleSignIn.h"
#include "platform/services/EmbeddedRealm.h"
#include "platform/services/HeadlessWebViewFactory.h"
#include "shell/GameState.h"
#include "shell/IScenesController.h"
#include "shell/HttpResponseHandler.h"
#include "shell/IViewManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Runeholm::UI::MainMenu;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

struct TimingView final : IMainMenuView {
    // The last loaded URL is the page RedirectWithCode opens next; the first error ends a run and
    // becomes its message.
    std::vector<std::string> loadedUrls, errors;
    // Empty until the City is asked for. The time is taken inside the callback, so what the
    // driving loop does afterwards isn't counted.
    std::optional<Clock::time_point> cityRequested;
    void WebViewLoadUrl(std::string url) override { loadedUrls.push_back(std::move(url)); }
    void CloseVelmiraWebView() override { }
    void SetAppVersion(std::string) override { }
    // Counted as an error so that a run halted by the update panel fails at once instead of
    // waiting out the limit in Drive.
    void ShowUpdateAppView() override { errors.push_back("the update panel was shown"); }
    void PressVelmiraSignIn() override { }
    void LoadScene(std::string name) override
    {
        if (name == "City")
            cityRequested = Clock::now();
    }
    void ShowError(std::string message, std::string) override { errors.push_back(std::move(message)); }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { }
    void StopLoadingAnimation() override { }
    void StartRoutine(Platform::Engine::Routine) override { }
};

// The secure store's contract without its encryption (--plain-store), to show the encryption's share.
struct PlainPrefs final : Data::IPlayerPrefs {
    std::map<std::string, std::string> values;
    void SetString(std::string const& key, std::string const& value) override { values[key] = value; }
    std::string GetString(std::string const& key) override { return GetString(key, ""); }
    std::string GetString(std::string const& key, std::string const& fallback) override
    {
        // Looks up without inserting: indexing the map would create the missing key, and HasKey
        // would then report it.
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void DeleteString(std::string const& key) override { values.erase(key); }
    bool HasKey(std::string const& key) override { return values.contains(key); }
    void DeleteAll() override { values.clear(); }
};

// The response handler needs a scenes controller. The scene that ends a sign-in is asked for
// through the view, so nothing is recorded here.
struct NoScenes final : Runeholm::Injections::IScenesController {
    void LoadScene(std::string) override { }
};

struct NoViews final : UI::IViewManager {
    void ShowView(UI::ViewKey) override { }
    void HideView(UI::ViewKey) override { }
};

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Figures {
    std::vector<double> values;
    // Nearest-rank quantile over a sorted copy, so the samples keep their order. Needs at least
    // one value, which the minimum of one iteration guarantees, and q between 0 and 1.
    double Quantile(double q) const
    {
        auto sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // Adding 0.5 before the cast rounds to the nearest index. With 30 values the median is 0.5
        // * 29 + 0.5 = 15, the sixteenth smallest; p10 gives 3.4, so index 3, and p90 gives 26.6,
        // so index 26.
        return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
    }
    double Median() const { return Quantile(0.5); }
};

class Timing {
public:
    // Picks the store that every later user of prefs sees. The cast gives both branches of the
    // choice one type, since the two stores are related only through their interface.
    Timing(std::string const& realmUrl, fs::path const& folder, bool plainStore)
        : store(folder / "prefs")
        , prefs(plainStore ? static_cast<Data::IPlayerPrefs&>(plain) : secure)
    {
        api.SetBaseAddress(realmUrl);
        // The presenter draws its services from this scope, so the bindings come before Inject at
        // the end of the constructor.
        scope.Bind<Data::Repositories::IHeroesRepository>().ToInstance(heroes);
        scope.Bind<Data::Repositories::IAssetsRepository>().ToInstance(assets);
        scope.Bind<Data::Repositories::ITeamsRepository>().ToInstance(teams);
        scope.Bind<Data::Repositories::IServerTimeRepository>().ToInstance(serverTime);
        scope.Bind<Data::Repositories::IExpeditionsRepository>().ToInstance(expeditions);
        scope.Bind<Data::Repositories::IUserRepository>().ToInstance(user);
        scope.Bind<Data::Repositories::IPveRepository>().ToInstance(pve);
        scope.Bind<Data::Repositories::ISettingsRepository>().ToInstance(settings);
        scope.Bind<Runeholm::Data::Repositories::IMaintenanceRepository>().ToInstance(maintenance);
        scope.Bind<Data::IPlayerPrefs>().ToInstance(prefs);
        scope.Bind<IVelmiraSignInService>().ToInstance(velmira);
        scope.Bind<IGoogleSignInService>().ToInstance(googleSignIn);
        scope.Bind<IConfiguratorService>().ToInstance(messages);
        scope.Bind<UI::IViewManager>().ToInstance(views);
        // The game state is a component, so it is made on an object of the engine; the member is a
        // plain pointer to it, set here.
        gameState = &engine.CreateObject("GameState").AddComponent<UI::GameState>();
        gameState->Dic = &dictionary;
        scope.Bind<UI::GameState>().ToInstance(*gameState);
        presenter.Inject(scope);
    }

    // Drives the main thread until `done`.
    void Drive(bool framePaced, std::function<bool()> const& done)
    {
        // Taken once per call, so the 30 seconds cover the whole wait and not each step of it.
        auto const deadline = Clock::now() + std::chrono::seconds(30);
        // Both modes ask this between steps. The deadline is tested first, so an outcome that is
        // seen too late still counts as a failure, and the exception leaves through the loop to
        // the caller.
        auto const stop = [&] {
            if (Clock::now() > deadline)
                throw std::runtime_error("no outcome within 30 s");
            return done();
        };
        if (framePaced) {
            Platform::Engine::RealTimeLoop(engine).Run(stop);
            return;
        }
        while (!stop()) {
            // The wait is bounded so that the deadline is looked at again even if nothing is ever
            // posted.
            dispatcher.WaitForWork(std::chrono::milliseconds(100));
            dispatcher.Drain();
        }
    }

    // The sign-in page filled in by the headless web view, up to the game's redirect (not timed).
    // Without a verifier, the presenter makes the attempt (and keeps its verifier).
    std::string RedirectWithCode(std::string const& verifier = {})
    {
        prefs.DeleteAll(); // a player who signs in has no stored session
        Platform::Services::HeadlessWebViewFactory factory({ "demo", "demo" }, dispatcher);
        std::optional<std::string> redirect;
        // Called for each page the web view reports; a URL that carries no code for the redirect
        // address is ignored and the wait goes on.
        auto reached = [&](std::string const& url) {
            if (Pkce::CodeFromRedirect(url, Data::EnvironmentConst::OAuthRedirectUrl()))
                redirect = url;
        };
        Platform::Services::WebViewCallbacks callbacks;
        // The redirect may arrive as a loaded page or as a page that failed to load. Its URL is
        // all that matters here, so both callbacks lead to the same test.
        callbacks.pageLoaded = reached;
        callbacks.pageError = [&](std::string const& url, std::string const&) { reached(url); };
        // Held in a local until the wait below is over; the callbacks refer to locals of this
        // method too.
        auto webView = factory.Create({}, callbacks);
        // The code is bound to the verifier the URL was made from. A caller that exchanges the
        // code itself passes its own verifier; otherwise the presenter makes one and needs it
        // again when the redirect is handed over.
        if (verifier.empty()) {
            presenter.VelmiraWebViewPresented();
            webView->LoadUrl(view.loadedUrls.back());
        } else {
            webView->LoadUrl(velmira.GenerateSignInUrl(verifier));
        }
        // Pumped in both modes, since this part isn't timed and frame pacing would just lengthen
        // the run.
        Drive(false, [&] { return redirect.has_value(); });
        return *redirect;
    }

    double SignInToCity(bool framePaced)
    {
        std::string const redirect = RedirectWithCode();
        // Cleared after the page is done and before the hand-over, so neither an earlier run's
        // City time nor an old error can end the wait below.
        view.cityRequested.reset();
        view.errors.clear();
        auto const handed = Clock::now();
        presenter.VelmiraWebViewRedirect(redirect);
        // Waits for an error as well, so a failed sign-in is reported at once with its own message
        // rather than as a timeout.
        Drive(framePaced, [&] { return view.cityRequested || !view.errors.empty(); });
        if (!view.errors.empty())
            throw std::runtime_error("sign-in failed: " + view.errors.front());
        return Milliseconds(*view.cityRequested - handed);
    }

    // The same client, signed in: one request, awaited, three times in a row.
    double ThreeRoundTrips(bool framePaced)
    {
        std::optional<Clock::time_point> ended;
        // The coroutine takes its references as parameters, which are kept in its frame, instead
        // of captures, which would live in the lambda object.
        auto trips
            = [](Data::Repositories::ServerTimeRepository& time, std::optional<Clock::time_point>& end) -> Platform::Async::Task<void> {
            // Each request is awaited before the next starts, so the figure is the sum of three
            // round trips, not the longest of them.
            for (int i = 0; i < 3; ++i)
                co_await time.GetTime();
            end = Clock::now(); // where the sign-in's end is taken too: when the last step runs
        };
        auto const started = Clock::now();
        Platform::Async::CapturedTask<void> running(trips(serverTime, ended));
        Drive(framePaced, [&] { return running.IsDone(); });
        // Taken before the end time is read, because that time is set only once the third request
        // has been answered.
        running.Take();
        return Milliseconds(*ended - started);
    }

    // The steps of a sign-in one after another, each timed on its own (pumped), in milliseconds:
    // token exchange, storing the session, update check, the thirteen requests, reading them.
    std::vector<double> Steps()
    {
        // Made here and not by the presenter, because the token exchange below must present the
        // same verifier the sign-in URL was built from.
        std::string const verifier = velmira.GenerateCodeVerifier();
        std::string const code = *Pkce::CodeFromRedirect(RedirectWithCode(verifier), Data::EnvironmentConst::OAuthRedirectUrl());
        std::vector<double> steps;
        // Awaits one task to its end, appends its duration and passes on its answer. The order of
        // the calls therefore fixes the order of the figures, which must match the names in main.
        auto timed = [&](auto task) {
            auto const started = Clock::now();
            auto result = Platform::Async::RunSync(std::move(task), std::chrono::seconds(30), dispatcher);
            steps.push_back(Milliseconds(Clock::now() - started));
            return result;
        };
        auto const tokens = timed(oauth.ConnectToken(code, verifier));
        // Storing is plain synchronous work without a task, so it is timed by hand. It must come
        // before the requests that follow: RedirectWithCode emptied the store, and the session
        // handler reads the token from there.
        auto const storing = Clock::now();
        prefs.SetString(Data::PlayerPrefsKey::AccessToken, *tokens.AccessToken);
        prefs.SetString(Data::PlayerPrefsKey::TokenProvider, "Velmira");
        prefs.SetString(Data::PlayerPrefsKey::RefreshToken, tokens.RefreshToken.value_or(""));
        steps.push_back(Milliseconds(Clock::now() - storing));
        // The answer is dropped; just the duration is wanted.
        timed(settings.GetMinAppVersion());
        auto answers = timed(PlayerDataLoad::Request({ heroes, assets, teams, serverTime, expeditions, user, pve }));
        auto const reading = Clock::now();
        // A separate state for each run, so filling it doesn't touch the one the presenter uses.
        // It needs its dictionary before the load is applied.
        UI::GameState state;
        state.Dic = &dictionary;
        state.ApplyLoad(std::move(answers), PlayerDataLoad::DeviceNow());
        steps.push_back(Milliseconds(Clock::now() - reading));
        return steps;
    }

    // What the session handler does to every request before sending it: read the stored token.
    double TokenRead()
    {
        // Needs a token left in the store by an earlier sign-in or by Steps. With an empty one the
        // result is 0, not a time.
        auto const started = Clock::now();
        auto const token = prefs.GetString(Data::PlayerPrefsKey::AccessToken);
        return token.empty() ? 0 : Milliseconds(Clock::now() - started);
    }

private:
    // Members are constructed from here downwards and destroyed in reverse. Many take references
    // to earlier ones, so the order matters: stores before the session, the session before the
    // client, the client before the repositories.
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    Platform::Engine::Engine engine { dispatcher };
    Platform::Engine::PlayerPrefs store;
    // Built in both modes; with the plain store it exists but prefs doesn't refer to it.
    Data::SecurePlayerPrefs secure { store, Data::DeploymentSettings::Current().Get(Data::DeploymentSettings::PREFS_PASS_PHRASE) };
    PlainPrefs plain;
    Data::IPlayerPrefs& prefs;
    NoScenes scenes;
    Runeholm::Injections::HttpResponseHandler responses { scenes };
    Data::GoogleAccountPrefsStore googleAccounts { prefs };
    Platform::Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Platform::Services::DesktopFirebase firebase;
    GoogleSignInService googleSignIn { google, firebase };
    FirebaseMessagesService messages { firebase };
    Data::SessionHandler session { prefs, responses, nullptr, google, store, dispatcher };
    // Created around the session handler, so the requests of every repository below pass through
    // it, including the three round trips used for comparison.
    Platform::Net::HttpClient api = Data::HttpClientFactory(session).Create();
    Data::Repositories::HeroesRepository heroes { api, responses };
    Data::Repositories::AssetsRepository assets { api, responses };
    Data::Repositories::TeamsRepository teams { api, responses };
    Data::Repositories::ServerTimeRepository serverTime { api, responses };
    Data::Repositories::ExpeditionsRepository expeditions { api, responses };
    Data::Repositories::UserRepository user { api, responses };
    Data::Repositories::PveRepository pve { api, responses };
    Data::Repositories::SettingsRepository settings { api, responses };
    Runeholm::Data::Repositories::MaintenanceRepository maintenance { api, responses };
    Data::Repositories::OAuthTokenRepository oauth { api, responses };
    VelmiraSignInService velmira { oauth };
    UI::Dictionary dictionary = UI::Dictionary::WithEditorDefaults();
    UI::GameState* gameState = nullptr;
    Platform::Di::Container scope;
    TimingView view;
    NoViews views;
    // Last, so that it is destroyed before the view and the services it was given.
    MainMenuPresenter presenter { view };
};

void Report(char const* mode, Figures const& signIn, Figures const& trips)
{
    std::printf("%s (%zu runs)\n", mode, signIn.values.size());
    std::printf(
        "  sign-in to City      median %8.3f ms   p10 %8.3f   p90 %8.3f\n", signIn.Median(), signIn.Quantile(0.1), signIn.Quantile(0.9));
    std::printf(
        "  three round trips    median %8.3f ms   p10 %8.3f   p90 %8.3f\n", trips.Median(), trips.Quantile(0.1), trips.Quantile(0.9));
    // Divides medians, so a few slow runs barely move it. A sign-in of 12 ms against trips of 10
    // ms prints 1.20, within the target.
    std::printf("  ratio of medians     %.2f (target <= 1.5)\n", signIn.Median() / trips.Median());
}

} // namespace

int main(int argc, char** argv)
{
    int iterations = 30;
    bool plainStore = false;
    for (int i = 1; i < argc; ++i) {
        // Any other argument is read as the count. Text that isn't a number reads as 0 and is
        // raised to 1, and of several counts the last one wins.
        if (std::string(argv[i]) == "--plain-store")
            plainStore = true;
        else
            iterations = std::max(1, std::atoi(argv[i]));
    }
    std::string const program = Platform::Services::EmbeddedRealm::LocateProgram();
    if (program.empty()) {
        std::fprintf(stderr, "runeholm-realm not found (build it, or set RUNEHOLM_REALM)\n");
        return 1;
    }
    // The process id keeps two runs at the same time out of each other's folder; the removal
    // clears what an earlier process with the same id may have left.
    fs::path const folder = fs::temp_directory_path() / ("rh-sign-in-timing-" + std::to_string(getpid()));
    fs::remove_all(folder);
    int status = 0;
    try {
        Platform::Services::EmbeddedRealm realm(program, folder / "realm.db");
        // The addresses are set first, then the cached constants are reset, and only then is
        // Timing built, since its members read these settings while they are constructed.
        auto& deployment = Data::DeploymentSettings::Current();
        deployment.Set(Data::DeploymentSettings::API_BASE_URL, realm.Url());
        deployment.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, realm.Url() + "/identity");
        Data::EnvironmentConst::Reset();

        Timing timing(realm.Url(), folder, plainStore);
        if (plainStore)
            std::printf("with the secure store replaced by a plain one\n");
        for (bool const framePaced : { false, true }) {
            Figures signIn, trips;
            timing.SignInToCity(framePaced); // warms the connections and the realm's caches
            timing.ThreeRoundTrips(framePaced);
            // Sign-ins and round trips alternate, so a slow spell of the machine weighs on both
            // figures and distorts their ratio less.
            for (int i = 0; i < iterations; ++i) {
                signIn.values.push_back(timing.SignInToCity(framePaced));
                trips.values.push_back(timing.ThreeRoundTrips(framePaced));
            }
            Report(framePaced ? "frame-paced, 60 frames a second" : "pumped", signIn, trips);
        }
        // One name for each figure that Steps returns, in the same order. The list of samples is
        // sized from this array, so a new step needs a name here too.
        char const* names[] = { "token exchange", "storing the session", "update check", "thirteen requests", "reading the answers" };
        std::vector<Figures> steps(std::size(names));
        Figures tokenRead;
        for (int i = 0; i < iterations; ++i) {
            auto const run = timing.Steps();
            for (size_t step = 0; step < run.size(); ++step)
                steps[step].values.push_back(run[step]);
            // Follows Steps, whose stored token is still there to be read.
            tokenRead.values.push_back(timing.TokenRead());
        }
        std::printf("the steps on their own, pumped (medians)\n");
        for (size_t step = 0; step < steps.size(); ++step)
            std::printf("  %-22s %8.3f ms\n", names[step], steps[step].Median());
        std::printf("  %-22s %8.3f ms (the session handler reads it for every request)\n", "reading the token", tokenRead.Median());
    } catch (std::exception const& failure) {
        std::fprintf(stderr, "sign-in-timing: %s\n", failure.what());
        status = 1;
    }
    // Reached after success and failure alike. The realm and the stores ended with the try block,
    // so their files are no longer in use here.
    fs::remove_all(folder);
    return status;
}
