// Tests of the update gate against a scripted server: a newer minimum shows the update panel and
// loads nothing; a minimum that is not a version, or a failing settings request, lets the load go on.
#include "main_menu/MainMenuPresenter.h"

#include "api/repositories/SettingsRepository.h"
#include "platform/async/RunSync.h"
#include "platform/engine/Application.h"
#include "platform/net/http/HttpClient.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

using namespace Runeholm::UI::MainMenu;
using TestSupport::ScriptedHttpServer;

namespace {

struct AnyStatus final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

struct PanelView final : IMainMenuView {
    int updatePanels = 0;
    void WebViewLoadUrl(std::string) override { }
    void CloseVelmiraWebView() override { }
    void SetAppVersion(std::string) override { }
    void ShowUpdateAppView() override { ++updatePanels; }
    void LoadScene(std::string) override { }
    void ShowError(std::string, std::string) override { }
    void ShowInfo(std::string) override { }
    void StartLoadingAnimation() override { }
    void StopLoadingAnimation() override { }
    void StartRoutine(Platform::Engine::Routine) override { }
};

} // namespace

TEST(UpdateGate, OnlyAMinimumAboveThisBuildShowsTheUpdatePanel)
{
    std::string minimum;
    int status = 200;
    ScriptedHttpServer server([&](ScriptedHttpServer::Request const&) {
        return ScriptedHttpServer::Reply::Json(
            R"({"data":{"settings":[{"entry":"minimal-client-version","stringValue":")" + minimum + R"("}]},"error":null})", status);
    });
    Platform::Net::HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    AnyStatus statuses;
    Data::Repositories::SettingsRepository settings(client, statuses);
    Platform::Di::Container scope;
    scope.Bind<Data::Repositories::ISettingsRepository>().ToInstance(settings);

    std::string const ours = Platform::Engine::Application::Version(); // e.g. 0.1.0
    struct Case {
        std::string minimum;
        int status;
        bool required;
    };
    Case const cases[] = {
        {"99.0", 200, true},
        {ours + ".1", 200, true},
        {ours, 200, false},
        {"0.0.1", 200, false},
        {"", 200, false},
        {"soon", 200, false},      // not a version: counts as the lowest one
        {"99.0", 500, false},      // the request failed: the lowest one too
    };
    for (auto const& c : cases) {
        minimum = c.minimum;
        status = c.status;
        PanelView view;
        MainMenuPresenter presenter(view);
        presenter.Inject(scope);
        EXPECT_EQ(Platform::Async::RunSync(presenter.CheckIsAppUpdateRequired()), c.required) << '"' << c.minimum << '"';
        EXPECT_EQ(view.updatePanels, c.required ? 1 : 0) << c.minimum;
    }
}
