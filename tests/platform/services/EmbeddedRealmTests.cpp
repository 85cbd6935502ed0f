// Tests of starting and stopping the embedded realm, with small stand-in programs and the real one.
#include "platform/services/EmbeddedRealm.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace Platform::Services;
namespace fs = std::filesystem;

namespace {

// Starts programs through EmbeddedRealm and checks how the address is learned, how failures are
// worded and how the process ends. Most tests write a small shell script into a folder of their
// own and run that; the last runs the located realm program and kills its client. Construction
// either gives a usable address or throws EmbeddedRealmError, and leaving the scope stops the
// program. Files the script leaves behind are read after that.
class EmbeddedRealmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and neighbouring tests apart. The
        // removal that follows clears leftovers of an earlier run that had the same id.
        folder = fs::temp_directory_path()
            / ("rh-embedded-realm-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Script(std::string const& body)
    {
        fs::path const path = folder / "realm.sh";
        // The temporary stream is closed by the end of this statement, so the script is complete
        // before it is made executable and started.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path.string();
    }

    std::string Read(fs::path const& path)
    {
        // A missing file reads as an empty string, so it shows up as a failed comparison in the
        // test.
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
    // The script records its arguments and prints an ordinary line before the address, which the
    // reader must pass over. The flood is 20000 lines of 28 bytes, 560000 in all. The state file
    // is written both on TERM and at end of input, so either way of stopping counts.
    std::string const program = Script("echo \"$@\" > \"$(dirname \"$0\")/args\"\n"
                                       "trap 'echo stopped > \"$(dirname \"$0\")/state\"; exit 0' TERM\n"
                                       "echo 'realm: opening the database'\n"
                                       "echo 'REALM_URL=http://127.0.0.1:4321/'\n"
                                       // More than a pipe holds, so an undrained realm would block here and never stop.
                                       "yes 'GET /api/v1/heroes/list 200' | head -n 20000\n"
                                       "cat > /dev/null\n"
                                       "echo stopped > \"$(dirname \"$0\")/state\"");
    {
        EmbeddedRealm realm(program, folder / "data" / "realm.db");
        // The announced address ends in a slash, and Url() gives it without one.
        EXPECT_EQ(realm.Url(), "http://127.0.0.1:4321");
        // Nothing in the test creates this folder, so starting the realm must have done it.
        EXPECT_TRUE(fs::is_directory(folder / "data"));
    }
    // Port 0 lets the system pick a free port, which is why the realm has to announce its address.
    EXPECT_EQ(Read(folder / "args"),
        "serve --db " + (folder / "data" / "realm.db").string() + " --listen 127.0.0.1:0 --exit-with-parent --dev-google\n");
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
    // With exec, cat takes the shell's place, so there is a single process to stop. It prints
    // nothing while its input is silent.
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

TEST_F(EmbeddedRealmTest, TheRealmEndsWithinTwoSecondsOfItsClientBeingKilled)
{
    std::string const program = EmbeddedRealm::LocateProgram();
    ASSERT_FALSE(program.empty()) << "runeholm-realm was not built";
    // Orphans come to this process, so the realm and the helper below are reaped here.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Case {
        char const* name;
        bool helperHoldsThePipe; // a child of the client keeps the realm's input open
    };
    for (Case const c : { Case { "plain", false }, Case { "a helper holds the realm's input", true } }) {
        SCOPED_TRACE(c.name);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        // The child plays the client. It must never return into the test framework, so its paths
        // end in an endless pause or in _exit, which skips exit handlers.
        pid_t const client = fork();
        ASSERT_GE(client, 0);
        if (client == 0) {
            close(report[0]);
            try {
                EmbeddedRealm realm(program, folder / "realm.db");
                pid_t pids[2] = { realm.Pid(), 0 };
                // The helper is a plain fork and inherits the client's open descriptors, the
                // realm's input among them. Killing the client then gives the realm no end of
                // input, so it has to notice the death another way. Without a helper the second id
                // stays 0.
                if (c.helperHoldsThePipe && (pids[1] = fork()) == 0)
                    for (;;)
                        pause();
                if (write(report[1], pids, sizeof pids) != static_cast<ssize_t>(sizeof pids))
                    _exit(1);
                for (;;)
                    pause();
            } catch (std::exception const& failure) {
                std::fprintf(stderr, "client: %s\n", failure.what());
            }
            _exit(1);
        }
        // With the parent's own write end closed, read returns 0 if the client dies without
        // reporting, instead of waiting on a pipe this process holds open.
        close(report[1]);
        pid_t pids[2] = { 0, 0 };
        ssize_t const got = read(report[0], pids, sizeof pids);
        close(report[0]);
        if (got != static_cast<ssize_t>(sizeof pids) || pids[0] <= 0) {
            kill(client, SIGKILL);
            waitpid(client, nullptr, 0);
            FAIL() << "the client could not start the realm";
        }
        pid_t const realm = pids[0];
        pid_t const helper = pids[1];
        // The descriptor is opened while the client still lives, so it surely refers to this
        // realm. It becomes readable when the process exits, which gives poll a wait with a time
        // limit.
        int const exited = static_cast<int>(syscall(SYS_pidfd_open, realm, 0));
        ASSERT_GE(exited, 0);

        ASSERT_EQ(kill(client, SIGKILL), 0);
        ASSERT_EQ(waitpid(client, nullptr, 0), client);
        pollfd gone = { exited, POLLIN, 0 };
        int const ready = poll(&gone, 1, 2000);
        close(exited);
        EXPECT_EQ(ready, 1) << "the realm outlived its client by 2 s";
        // A realm still running is killed so that the waitpid below cannot hang; the test has
        // already failed by then.
        if (ready != 1)
            kill(realm, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(realm, &status, 0), realm);
        // The realm must end by itself with code 0; death by a signal does not count.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a clean stop, status " << status;
        if (helper > 0) {
            kill(helper, SIGKILL);
            waitpid(helper, nullptr, 0);
        }
    }
    // The setting belongs to the whole process, so it is undone for the tests that follow.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}
