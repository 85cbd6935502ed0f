// Tests of choosing between a configured server and the embedded realm.
#include "app/ServerSelection.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using Data::DeploymentSettings;
using Runeholm::App::ServerSelection;
namespace fs = std::filesystem;

namespace {

// Runs ServerSelection::Apply on settings with and without an API address, with a shell script in
// the realm's place. SetUp writes the script into a folder named after the process and points
// RUNEHOLM_REALM at it; TearDown unsets the variable and deletes the folder. The tests then check
// whether a realm came back and what Apply wrote into the settings it was given.
class ServerSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("rh-server-selection-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::path const program = folder / "realm.sh";
        // The script announces its address in one line, then `exec cat` keeps the process alive
        // until its input closes.
        std::ofstream(program) << "#!/bin/sh\necho REALM_URL=http://127.0.0.1:4555\nexec cat\n";
        chmod(program.c_str(), 0755);
        setenv("RUNEHOLM_REALM", program.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("RUNEHOLM_REALM");
        fs::remove_all(folder);
    }
    fs::path folder;
};

} // namespace

TEST_F(ServerSelectionTest, AConfiguredServerIsUsedAsItIs)
{
    DeploymentSettings settings;
    settings.Set(DeploymentSettings::API_BASE_URL, "https://game.example");
    EXPECT_EQ(ServerSelection::Apply(settings, folder), nullptr);
    EXPECT_EQ(settings.Get(DeploymentSettings::API_BASE_URL), "https://game.example");
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_API_BASE_URL), "");
}

TEST_F(ServerSelectionTest, WithoutAServerTheEmbeddedRealmServesBothBaseAddresses)
{
    DeploymentSettings settings;
    auto realm = ServerSelection::Apply(settings, folder);
    ASSERT_NE(realm, nullptr);
    EXPECT_EQ(settings.Get(DeploymentSettings::API_BASE_URL), "http://127.0.0.1:4555");
    EXPECT_EQ(settings.Get(DeploymentSettings::OAUTH_API_BASE_URL), "http://127.0.0.1:4555/identity");

    // An identity address set beforehand is kept; the "/identity" address derived from the realm's
    // fills in for a missing one.
    DeploymentSettings withIdentity;
    withIdentity.Set(DeploymentSettings::OAUTH_API_BASE_URL, "https://id.example");
    auto second = ServerSelection::Apply(withIdentity, folder);
    EXPECT_EQ(withIdentity.Get(DeploymentSettings::OAUTH_API_BASE_URL), "https://id.example");
}
