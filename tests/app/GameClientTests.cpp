// GameClient: starts in the main menu; scene scopes are renewed per visit, the project scope is not.
#include "app/GameClient.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/IFileIO.h"
#include "platform/engine/HeadlessRunner.h"
#include "shell/IScenesController.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

using Runeholm::App::GameClient;
using Runeholm::Injections::IScenesController;

namespace {

// Numbered so that a new scene object can be told from an old one at a reused address.
struct SceneMarker {
    static inline int made = 0;
    int serial = ++made;
};

} // namespace

TEST(GameClient, StartsOnTheMainMenuScene)
{
    Platform::Async::MainThreadDispatcher dispatcher;
    GameClient client(dispatcher);
    client.Start();
    Platform::Engine::HeadlessRunner(client.GetEngine()).RunFrames(1);
    EXPECT_EQ(client.GetEngine().ActiveSceneName(), "MainMenu");
    ASSERT_NE(client.Scopes().Scene(), nullptr);
}

TEST(GameClient, ReturningToASceneGivesNewSceneObjectsAndKeepsProjectOnes)
{
    Platform::Async::MainThreadDispatcher dispatcher;
    GameClient client(dispatcher);
    Platform::Engine::HeadlessRunner runner(client.GetEngine());
    client.Start();
    runner.RunFrames(1);

    auto& scenes = client.Project().Resolve<IScenesController>();
    auto* const fileIO = &client.Project().Resolve<Data::IFileIO>();
    auto visit = [&](std::string scene) {
        scenes.LoadScene(std::move(scene));
        runner.RunFrames(1);
        auto& scope = *client.Scopes().Scene();
        scope.Bind<SceneMarker>().ToSelf();
        EXPECT_EQ(&scope.Resolve<IScenesController>(), &scenes);
        EXPECT_EQ(&scope.Resolve<Data::IFileIO>(), fileIO);
        return scope.Resolve<SceneMarker>().serial;
    };
    int const city = visit("City");
    int const battle = visit("Battle");
    int const cityAgain = visit("City");
    EXPECT_EQ(client.GetEngine().ActiveSceneName(), "City");
    EXPECT_NE(city, cityAgain);
    EXPECT_LT(battle, cityAgain);
}

// The main menu's first request answered while the client ends: its objects are gone by then, so
// the answer must find no presenter waiting for it.
TEST(GameClient, EndsCleanlyWithAnAnswerStillQueued)
{
    TestSupport::ScriptedHttpServer server([](auto const&) { return TestSupport::ScriptedHttpServer::Reply::Json("{}", 500); });
    auto& settings = Data::DeploymentSettings::Current();
    std::string const address = "http://127.0.0.1:" + std::to_string(server.Port());
    settings.Set(Data::DeploymentSettings::API_BASE_URL, address);
    settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, address + "/identity");
    Data::EnvironmentConst::Reset();

    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    {
        GameClient client;
        client.Start();
        Platform::Engine::HeadlessRunner(client.GetEngine()).RunFrames(1);
        // The answer is posted, not yet run.
        ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(10)));
        client.GetEngine().Shutdown();
    }
    EXPECT_FALSE(dispatcher.HasWork());
    Data::EnvironmentConst::Reset();
}
