// Tests of the maintenance screen's presenter: texts, hiding, and the hub's notices after the
// screen is gone.
#include "main_menu/MaintenanceScreenPresenter.h"

#include "api/repositories/MaintenanceRepository.h"
#include "main_menu/DateTimeText.h"
#include "platform/async/RunSync.h"
#include "platform/net/http/HttpClient.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

using namespace Runeholm::UI::MainMenu;
using TestSupport::ScriptedHttpServer;
using Data::Models::EventsHub::MaintenanceModel;

namespace {

// Lets the repository report a status code without any effect, so a test sees just what the
// presenter makes of the answer.
struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

// Keeps the last message and counts routines; the other calls are accepted and dropped.
struct ScreenView final : IMaintenanceScreenView {
    std::string title, description;
    int routines = 0;
    void SetMessage(std::string t, std::string d) override
    {
        title = std::move(t);
        description = std::move(d);
    }
    void LoadScene(std::string) override { }
    void ShowError(std::string, std::string) override { }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { }
    void StopLoadingAnimation() override { }
    // The routine is counted but not run, so nothing it would do over time can affect a test.
    void StartRoutine(Platform::Engine::Routine) override { ++routines; }
};

// Counts hides whatever the key, so a second hide of the same screen shows up as 2.
struct Views final : UI::IViewManager {
    int hides = 0;
    void ShowView(UI::ViewKey) override { }
    void HideView(UI::ViewKey) override { ++hides; }
};

// The events hub's maintenance notices, which a test cannot make the realm send on demand.
struct Notices final : Data::Repositories::IEventsRepository {
    // Handlers stay here after the presenter that registered them is destroyed, as they would in a
    // hub that outlives the screen. Tests call them directly to play a notice.
    std::vector<std::function<void(std::optional<MaintenanceModel> const&)>> handlers;
    Platform::Async::Task<void> ConnectAndSubscribe() override { co_return; }
    void CloseConnection() override { }
    void OnAccountListSumChanged(std::function<void(std::vector<Data::Models::EventsHub::AccountSumChangeModel> const&)>) override { }
    void OnExpeditionTickProcessed(std::function<void(Data::Models::EventsHub::ExpeditionTickProcessedModel const&)>) override { }
    void MaintenanceChanged(std::function<void(std::optional<MaintenanceModel> const&)> handler) override
    {
        handlers.push_back(std::move(handler));
    }
};

class MaintenanceScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server's address is known once the server has been built, so the client gets it
        // here, before any request.
        client.SetBaseAddress(server.BaseUrl());
        scope.Bind<Runeholm::Data::Repositories::IMaintenanceRepository>().ToInstance(repository);
        scope.Bind<Data::Repositories::IEventsRepository>().ToInstance(notices);
        scope.Bind<UI::IViewManager>().ToInstance(views);
    }

    // Read by the server's handler at request time, so a test may change it up to the request. It
    // is declared before the server and therefore destroyed after it.
    std::string answer = R"({"data":null,"error":null})";
    ScriptedHttpServer server { [this](ScriptedHttpServer::Request const&) { return ScriptedHttpServer::Reply::Json(answer); } };
    Platform::Net::HttpClient client;
    AnyStatus statuses;
    Runeholm::Data::Repositories::MaintenanceRepository repository { client, statuses };
    Notices notices;
    Views views;
    Platform::Di::Container scope;
    ScreenView view;
};

} // namespace

// Follows one running maintenance: the message appears, a routine starts, one hub handler is
// registered, and the screen stays until a notice says the maintenance is no longer started.
TEST_F(MaintenanceScreenTest, RunningMaintenanceShowsItsEndAndListensUntilANoticeEndsIt)
{
    std::int64_t const end = DateTimeText::UnixEpochTicks + 1780612200LL * DateTimeText::TicksPerSecond;
    answer = R"({"data":{"NotBefore":0,"NotAfter":)" + std::to_string(end) + R"(,"IsStarted":true},"error":null})";
    // Held by pointer so that the test can destroy the presenter halfway and go on using the
    // handler it left behind.
    auto presenter = std::make_unique<MaintenanceScreenPresenter>(view);
    presenter->Inject(scope);
    Platform::Async::RunSync(presenter->DisplayServerState());
    EXPECT_EQ(view.title, "Сервис временно недоступен.");
    // rfind with position 0 returns 0 just when the text starts with this phrase. The time that
    // follows depends on the machine's zone and is left out.
    EXPECT_EQ(view.description.rfind("Проводятся технические работы. Мы вернемся в ", 0), 0u) << view.description;
    EXPECT_EQ(view.routines, 1);
    ASSERT_EQ(notices.handlers.size(), 1u);
    EXPECT_EQ(views.hides, 0);

    // A notice that still has IsStarted set leaves the screen open; the next one clears the flag
    // and hides it.
    notices.handlers[0](MaintenanceModel { 0, end, true });
    EXPECT_EQ(views.hides, 0);
    notices.handlers[0](MaintenanceModel { 0, end, false });
    EXPECT_EQ(views.hides, 1);
    notices.handlers[0](MaintenanceModel { 0, end, false }); // hidden already: no second hide
    EXPECT_EQ(views.hides, 1);

    presenter.reset(); // the view is gone; the hub still holds the handler
    // The handler must notice that its presenter is gone and do nothing, so the count stays at 1.
    notices.handlers[0](MaintenanceModel { 0, end, false });
    EXPECT_EQ(views.hides, 1);
}

TEST_F(MaintenanceScreenTest, NoMaintenanceOrOnlyAPlannedOneClosesTheScreenAtOnce)
{
    // Both answers mean that no maintenance is running: no model at all, or one whose IsStarted is
    // false.
    for (std::string const& data : { std::string("null"), std::string(R"({"NotBefore":1,"NotAfter":2,"IsStarted":false})") }) {
        answer = R"({"data":)" + data + R"(,"error":null})";
        // Each round binds its own view manager, so the count starts from 0 and exactly one hide
        // is expected per answer.
        Views fresh;
        Platform::Di::Container local(scope);
        local.Bind<UI::IViewManager>().ToInstance(fresh);
        MaintenanceScreenPresenter presenter(view);
        presenter.Inject(local);
        Platform::Async::RunSync(presenter.DisplayServerState());
        EXPECT_EQ(fresh.hides, 1) << data;
    }
    // Checked after both rounds: a screen that closes at once must not subscribe to the hub or
    // start a routine.
    EXPECT_TRUE(notices.handlers.empty());
    EXPECT_EQ(view.routines, 0);
}

TEST_F(MaintenanceScreenTest, AHubNoticeWithoutAModelEndsTheScreen)
{
    // The maintenance has to be running at first, since otherwise no handler would be registered
    // to receive the notice.
    answer = R"({"data":{"NotBefore":0,"NotAfter":1,"IsStarted":true},"error":null})";
    MaintenanceScreenPresenter presenter(view);
    presenter.Inject(scope);
    Platform::Async::RunSync(presenter.DisplayServerState());
    ASSERT_EQ(notices.handlers.size(), 1u);
    // A notice without a model counts as the end of the maintenance, just like one with IsStarted
    // cleared.
    notices.handlers[0](std::nullopt);
    EXPECT_EQ(views.hides, 1);
}
