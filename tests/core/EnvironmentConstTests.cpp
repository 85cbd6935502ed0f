// The environment configuration: built on first read, production values, replaced whole.
#include "core/Constants.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

using namespace Data;
using Type = EnvironmentConst::EnvironmentType;

// EnvironmentConst keeps one configuration for the process and builds it from DeploymentSettings
// the first time a value is read or when its component starts. Later changes to the settings stay
// unseen until Reset or setEnvironment leads to a new build. The tests therefore change the
// settings first and then read, reset or rebuild. SetUp resets the configuration so that a test
// does not inherit one built earlier.
class EnvironmentConstTest : public ::testing::Test {
protected:
    void SetUp() override { EnvironmentConst::Reset(); }
    void TearDown() override
    {
        // The current settings are shared by the process, so an address left here would enter the
        // configuration of later tests.
        DeploymentSettings::Current().Set(DeploymentSettings::API_BASE_URL, "");
        DeploymentSettings::Current().Set(DeploymentSettings::OAUTH_API_BASE_URL, "");
        EnvironmentConst::Reset();
    }
};

TEST_F(EnvironmentConstTest, FirstReadBuildsTheProductionConfiguration)
{
    DeploymentSettings::Current().Set(DeploymentSettings::API_BASE_URL, "https://game.example/");
    // This has to come before the other reads: asking for the environment builds nothing and still
    // gives Dev. The address read on the next line triggers the build, which changes it to Prod.
    EXPECT_EQ(EnvironmentConst::Environment(), Type::Dev);
    EXPECT_EQ(EnvironmentConst::ApiBaseUrl(), "https://game.example");
    EXPECT_EQ(EnvironmentConst::Environment(), Type::Prod);
    EXPECT_EQ(EnvironmentConst::PawsToPveConversionIntervalSec(), 3600);
    EXPECT_FALSE(EnvironmentConst::PveSessionLoggerEnabled());
    EXPECT_FALSE(EnvironmentConst::enableConsoleLogs());
    EXPECT_EQ(EnvironmentConst::OAuthClientId(), "runeholm-mobile");
    EXPECT_EQ(EnvironmentConst::OAuthRedirectUrl(), "runeholm://oauthredirect/signin-oidc");
}

TEST_F(EnvironmentConstTest, HoldsTheSevenEntriesInOrderWithTheirTypes)
{
    auto const config = EnvironmentConst::Configuration();
    std::vector<std::string> keys;
    for (auto const& [key, value] : *config)
        keys.push_back(key);
    // The order is part of the contract, because entries are also reached by position, as with [4]
    // to [6] below and [0] in the rebuild test.
    EXPECT_EQ(keys,
        (std::vector<std::string> { "API_BASE_URL", "OAUTH_API_BASE_URL", "OAUTH_CLIENT_ID", "OAUTH_REDIRECT_URI",
            "PAWS_TO_PVE_CONVERSION_INTERVAL_SECONDS", "PVE_SESSION_LOGGER_ENABLED", "ENABLE_CONSOLE_LOGS" }));
    EXPECT_TRUE(std::holds_alternative<std::int32_t>((*config)[4].second));
    EXPECT_TRUE(std::holds_alternative<bool>((*config)[5].second));
    EXPECT_TRUE(std::holds_alternative<bool>((*config)[6].second));
}

TEST_F(EnvironmentConstTest, StartBuildsOnlyWhenEmptyAndSettingTheEnvironmentKeepsTheValues)
{
    Platform::Async::MainThreadDispatcher dispatcher;
    Platform::Engine::Engine engine(dispatcher);
    Platform::Engine::HeadlessRunner runner(engine);
    engine.CreateObject("Environment").AddComponent<EnvironmentConst>();
    runner.RunFrames(1);
    EXPECT_EQ(EnvironmentConst::Environment(), Type::Prod);
    auto const built = EnvironmentConst::Configuration();
    // The configuration exists by now, so the start of this second component has to leave it
    // alone.
    engine.CreateObject("Environment again").AddComponent<EnvironmentConst>();
    runner.RunFrames(1);
    EXPECT_EQ(EnvironmentConst::Configuration(), built) << "a later start does not rebuild";

    // Setting the environment changes the label alone; the values stay those built for production.
    EnvironmentConst::Environment(Type::Qa);
    EXPECT_EQ(EnvironmentConst::Configuration(), built);
    EXPECT_EQ(EnvironmentConst::Environment(), Type::Qa);
}

TEST_F(EnvironmentConstTest, RebuildReplacesTheDictionaryAndLeavesOldSnapshotsAlone)
{
    auto const before = EnvironmentConst::Configuration();
    DeploymentSettings::Current().Set(DeploymentSettings::API_BASE_URL, "http://127.0.0.1:7000");
    // Set by itself does not reach the configuration; this call reads the settings again.
    EnvironmentConst::setEnvironment();
    EXPECT_EQ(EnvironmentConst::ApiBaseUrl(), "http://127.0.0.1:7000");
    // The snapshot was taken while the address was empty and keeps that value, so code holding one
    // must ask again after a rebuild to see new values.
    EXPECT_EQ(std::get<std::string>((*before)[0].second), "");
}

TEST_F(EnvironmentConstTest, AnEmptyIdentityAddressFollowsTheGameServer)
{
    // An empty identity address becomes the game server's with "/identity" added, while one that
    // is set is used as it stands. When both are empty the result is empty too, not a bare
    // "/identity".
    struct {
        char const* api;
        char const* identity;
        char const* expected;
    } const cases[] = {
        { "https://game.example", "", "https://game.example/identity" },
        { "https://game.example", "https://id.example", "https://id.example" },
        { "", "https://id.example", "https://id.example" },
        { "", "", "" },
    };
    auto& settings = DeploymentSettings::Current();
    for (auto const& c : cases) {
        settings.Set(DeploymentSettings::API_BASE_URL, c.api);
        settings.Set(DeploymentSettings::OAUTH_API_BASE_URL, c.identity);
        // Without this the configuration built for the first case would answer for the later ones.
        EnvironmentConst::Reset();
        EXPECT_EQ(EnvironmentConst::OAuthApiBaseUrl(), c.expected) << c.api << " / " << c.identity;
        EXPECT_EQ(EnvironmentConst::ApiBaseUrl(), c.api);
    }
}

TEST(Constants, ComeFromTheDeploymentSettings)
{
    auto const& settings = DeploymentSettings::Current();
    // Comparing with the setting, not with a literal, lets the test hold when the id is overridden
    // or empty.
    EXPECT_EQ(Constants::GoogleWebClientId(), settings.Get(DeploymentSettings::GOOGLE_WEB_CLIENT_ID));
    EXPECT_FALSE(Constants::AndroidAppPageUrl().empty());
    EXPECT_FALSE(Constants::IOSAppPageUrl().empty());
}
