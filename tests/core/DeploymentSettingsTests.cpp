// Deployment settings: defaults, the settings file, environment overrides and clear errors.
#include "core/DeploymentSettings.h"

#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace Data;
using ::testing::HasSubstr;

namespace {

// Settings come from three layers, with the defaults lowest, then the JSON file, then environment
// variables. Load receives the variables as a lookup function, so the tests pass a map in place of
// the real process environment and need not change it. Files are written to a temporary folder for
// the test. A value that cannot be used ends in a SettingsError whose text names the file or the
// variable it came from.
DeploymentSettings::Lookup Environment(std::map<std::string, std::string> variables)
{
    // The lambda owns its copy of the map, so the lookup stays usable after this function returns.
    // A variable that is absent gives nullopt, which differs from one set to the empty string.
    return [variables = std::move(variables)](std::string const& name) -> std::optional<std::string> {
        auto const it = variables.find(name);
        if (it == variables.end())
            return std::nullopt;
        return it->second;
    };
}

void Write(std::filesystem::path const& file, std::string const& text)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. Opening also truncates, which lets the cases below reuse one file name.
    std::ofstream(file) << text;
}

} // namespace

TEST(DeploymentSettings, DefaultsApplyWithoutFileOrVariables)
{
    TempFolder folder;
    // A file that does not exist is not an error and leaves the defaults in place.
    auto const settings = DeploymentSettings::Load(folder / "missing.json", Environment({}));
    EXPECT_EQ(settings.Get(DeploymentSettings::API_BASE_URL), "");
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_CLIENT_ID), "runeholm-mobile");
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_REDIRECT_URI), "runeholm://oauthredirect/signin-oidc");
    EXPECT_EQ(settings.Get(DeploymentSettings::PREFS_PASS_PHRASE), "Wm7pLx3QaZr9TeYb2NcK");
    EXPECT_FALSE(settings.GetFlag(DeploymentSettings::ENABLE_CONSOLE_LOGS));
    EXPECT_THROW(settings.Get("NOT_A_SETTING"), SettingsError);
}

TEST(DeploymentSettings, FileOverridesDefaultsAndEnvironmentOverridesFile)
{
    TempFolder folder;
    // The unknown key with a number as its value does not make Load fail, whereas Set throws for
    // an unknown key.
    Write(folder / "settings.json", R"({
        "API_BASE_URL": "https://game.example/",
        "OAUTH_API_BASE_URL": "https://id.example",
        "ENABLE_CONSOLE_LOGS": true,
        "SOMETHING_ELSE": 1
    })");
    auto const settings = DeploymentSettings::Load(folder / "settings.json",
        Environment(
            { { "RUNEHOLM_OAUTH_API_BASE_URL", "http://127.0.0.1:5000/identity//" }, { "RUNEHOLM_PREFS_PASS_PHRASE", "another" } }));
    EXPECT_EQ(settings.Get(DeploymentSettings::API_BASE_URL), "https://game.example") << "trailing slash dropped";
    // The variable wins over the file's address, and both of its trailing slashes are dropped.
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_API_BASE_URL), "http://127.0.0.1:5000/identity");
    EXPECT_TRUE(settings.GetFlag(DeploymentSettings::ENABLE_CONSOLE_LOGS));
    EXPECT_EQ(settings.Get(DeploymentSettings::PREFS_PASS_PHRASE), "another");
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_CLIENT_ID), "runeholm-mobile");
}

TEST(DeploymentSettings, BadInputFailsNamingWhereItCameFrom)
{
    TempFolder folder;
    struct Case {
        std::string file;
        std::map<std::string, std::string> variables;
        std::string expected;
    };
    // The first four cases break the file at a later point each time: the syntax, the root type,
    // the type of a string, the type of a flag. The last has a good file and a bad flag in the
    // environment.
    std::vector<Case> const cases {
        { "{ \"API_BASE_URL\": ", {}, "not valid JSON" },
        { "[1, 2]", {}, "JSON object" },
        { R"({ "API_BASE_URL": 5 })", {}, "API_BASE_URL must be a string" },
        { R"({ "ENABLE_CONSOLE_LOGS": "maybe" })", {}, "ENABLE_CONSOLE_LOGS must be true or false" },
        { "{}", { { "RUNEHOLM_PVE_SESSION_LOGGER_ENABLED", "2" } }, "environment variable RUNEHOLM_PVE_SESSION_LOGGER_ENABLED" },
    };
    for (auto const& c : cases) {
        Write(folder / "settings.json", c.file);
        try {
            DeploymentSettings::Load(folder / "settings.json", Environment(c.variables));
            ADD_FAILURE() << "accepted " << c.file;
        } catch (SettingsError const& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
            // The error for a bad variable names that variable, so the file's path is required
            // just for the cases without variables.
            if (c.variables.empty()) {
                EXPECT_THAT(e.what(), HasSubstr((folder / "settings.json").string()));
            }
        }
    }
}

TEST(DeploymentSettings, FindsTheFileInTheUsersConfigFolder)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::string expected;
    };
    // A relative XDG_CONFIG_HOME is ignored like an empty one and HOME is used. With neither
    // variable the result is an empty path.
    for (auto const& c : std::vector<Case> {
             { { { "XDG_CONFIG_HOME", "/cfg" }, { "HOME", "/home/p" } }, "/cfg/runeholm/settings.json" },
             { { { "XDG_CONFIG_HOME", "relative" }, { "HOME", "/home/p" } }, "/home/p/.config/runeholm/settings.json" },
             { { { "XDG_CONFIG_HOME", "" }, { "HOME", "/home/p" } }, "/home/p/.config/runeholm/settings.json" },
             { {}, "" },
         }) {
        EXPECT_EQ(DeploymentSettings::DefaultFile(Environment(c.variables)).string(), c.expected);
    }
}

TEST(DeploymentSettings, SetAcceptsKnownKeysOnly)
{
    DeploymentSettings settings;
    settings.Set(DeploymentSettings::API_BASE_URL, "http://127.0.0.1:4242/");
    // Set trims the trailing slash just as Load does.
    EXPECT_EQ(settings.Get(DeploymentSettings::API_BASE_URL), "http://127.0.0.1:4242");
    EXPECT_THROW(settings.Set("API_BASE", "x"), SettingsError);
    // The key is known here; it is the value, neither true nor false, that is refused.
    EXPECT_THROW(settings.Set(DeploymentSettings::ENABLE_CONSOLE_LOGS, "x"), SettingsError);
}
