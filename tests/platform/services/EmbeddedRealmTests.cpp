// Tests of starting and stopping the embedded realm, with small stand-in programs.
#include "platform/services/EmbeddedRealm.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace Platform::Services;
namespace fs = std::filesystem;

namespace {

class EmbeddedRealmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("rh-embedded-realm-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Script(std::string const& body)
    {
        fs::path const path = folder / "realm.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path.string();
    }

    std::string Read(fs::path const& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

} // namespace

TEST_F(EmbeddedRealmTest, ReadsTheAnnouncedAddressAndStopsTheRealmWhenDestroyed)
{
    std::string const program = Script(
        "echo \"$@\" > \"$(dirname \"$0\")/args\"\n"
        "trap 'echo stopped > \"$(dirname \"$0\")/state\"; exit 0' TERM\n"
        "echo 'realm: opening the database'\n"
        "echo 'REALM_URL=http://127.0.0.1:4321/'\n"
        // More than a pipe holds, so an undrained realm would block here and never stop.
        "yes 'GET /api/v1/heroes/list 200' | head -n 20000\n"
        "cat > /dev/null\n"
        "echo stopped > \"$(dirname \"$0\")/state\"");
    {
        EmbeddedRealm realm(program, folder / "data" / "realm.db");
        EXPECT_EQ(realm.Url(), "http://127.0.0.1:4321");
        EXPECT_TRUE(fs::is_directory(folder / "data"));
    }
    EXPECT_EQ(Read(folder / "args"), "serve --db " + (folder / "data" / "realm.db").string() + " --listen 127.0.0.1:0\n");
    EXPECT_EQ(Read(folder / "state"), "stopped\n");
}

TEST_F(EmbeddedRealmTest, ARealmThatExitsWithoutAnAddressFailsWithItsStatus)
{
    std::string const program = Script("echo 'cannot open the database' ; exit 3");
    try {
        EmbeddedRealm realm(program, folder / "realm.db");
        FAIL() << "started without an address";
    } catch (EmbeddedRealmError const& error) {
        EXPECT_NE(std::string(error.what()).find("wait for its address"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("exited"), std::string::npos) << error.what();
    }
}

TEST_F(EmbeddedRealmTest, ASilentRealmTimesOutAndIsStopped)
{
    std::string const program = Script("exec cat");
    try {
        EmbeddedRealm realm(program, folder / "realm.db", std::chrono::milliseconds(200));
        FAIL() << "started without an address";
    } catch (EmbeddedRealmError const& error) {
        EXPECT_NE(std::string(error.what()).find("no REALM_URL line in time"), std::string::npos) << error.what();
    }
}

TEST_F(EmbeddedRealmTest, AMissingProgramFailsNamingTheStep)
{
    try {
        EmbeddedRealm realm((folder / "none").string(), folder / "realm.db");
        FAIL();
    } catch (EmbeddedRealmError const& error) {
        EXPECT_NE(std::string(error.what()).find("Embedded realm: start"), std::string::npos) << error.what();
    }
}
