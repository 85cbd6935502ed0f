// The runeholm-realm program: the REALM_URL line, a clean stop on SIGTERM or (embedded) at the end of
// its input, and the admin commands.
#include "realm/TestHttpClient.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the realm binary as a child process and judges it from outside, by exit status, printed
// text and HTTP answers. Admin commands go through a shell in RunAdmin, while the server is forked
// directly by Serve, which returns once the first output line is read, or by ServeOnce, which
// reads to the end of output. The tests and helpers share state through the database file, whose
// path the fixture makes and whose files it removes. A test that uses Serve has to end the child
// and reap it with waitpid before the next process opens the same database.
struct Output {
    int status = -1;
    std::string text;
};

// Joins the arguments into one shell command, so quotes inside them are read by the shell, and
// merges stderr into the text so that error messages can be checked too.
Output RunAdmin(std::string const& database, std::string const& arguments)
{
    std::string command = std::string(RUNEHOLM_REALM_BINARY) + " admin --db " + database + " " + arguments + " 2>&1";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    // A failed popen skips the loop. The status then stays -1, which WIFEXITED does not take for a
    // normal exit, so the caller sees -1 and no text.
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output.text += buffer;
    int status = pipe ? pclose(pipe) : -1;
    // Only a normal exit yields the program's own code; a child ended by a signal is reported as
    // -1, which no exit code can equal.
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

struct Served {
    pid_t pid = -1;
    // While this stays open the server sees no end of input, so the caller decides when to close
    // it.
    int input = -1; // the write end of its stdin
    std::string url;
};

// `serve` on a free port, with a pipe as its stdin; waits for the REALM_URL line.
Served Serve(std::filesystem::path const& database, std::vector<char const*> const& extra)
{
    // Close-on-exec matters for the write end of the input pipe: if the server kept its own copy,
    // its stdin would never reach the end when the test closes this one.
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        return {};
    std::vector<char const*> argv { RUNEHOLM_REALM_BINARY, "serve", "--db", database.c_str(), "--listen", "127.0.0.1:0", "--quiet" };
    argv.insert(argv.end(), extra.begin(), extra.end());
    // execv finds the end of the arguments by this null pointer, so it has to come after the extra
    // ones.
    argv.push_back(nullptr);
    Served served;
    served.pid = fork();
    if (served.pid == 0) {
        // dup2 clears close-on-exec on the copy, so just stdin and stdout survive the exec and the
        // pipe's original descriptors do not.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execv(RUNEHOLM_REALM_BINARY, const_cast<char* const*>(argv.data()));
        // Reached only if execv failed. _exit leaves without running the test program's exit
        // handlers or flushing its copied buffers a second time.
        _exit(127);
    }
    close(in[0]);
    // With the parent's copy closed, a child that dies before printing a line ends the read loop
    // below instead of blocking it.
    close(out[1]);
    served.input = in[1];
    std::string line;
    char c = 0;
    // Reads byte by byte up to the first line break, so the call returns as soon as the server has
    // announced itself.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line.push_back(c);
    close(out[0]);
    if (line.rfind("REALM_URL=", 0) == 0)
        served.url = line.substr(10);
    return served;
}

struct Program : ::testing::Test {
    // The process id keeps test programs running side by side apart; tests within one process
    // share the name and rely on TearDown for a fresh file.
    std::filesystem::path database = std::filesystem::temp_directory_path() / ("realm-program-" + std::to_string(::getpid()) + ".db");
    void TearDown() override
    {
        // SQLite's write-ahead log and shared-memory file stand beside the database and may
        // outlive a killed server. Removing a file that does not exist is no error.
        for (char const* suffix : { "", "-wal", "-shm" })
            std::filesystem::remove(database.string() + suffix);
    }
};

} // namespace

TEST_F(Program, ServePrintsItsUrlFirstAnswersAndStopsOnSigterm)
{
    // Run by hand, the end of its input means nothing: it still serves.
    Served served = Serve(database, {});
    ASSERT_GT(served.pid, 0);
    ASSERT_EQ(served.url.rfind("http://127.0.0.1:", 0), 0u) << served.url;
    // Closed before the request, so the answer shows that the server outlived the end of its
    // input.
    close(served.input);

    TestHttpClient http;
    auto info = http.Post(served.url + "/api/v1/maintenance/get-info", "");
    EXPECT_EQ(info.status, 200);
    EXPECT_EQ(info.body, R"({"data":null,"error":null})");

    kill(served.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(served.pid, &status, 0), served.pid);
    EXPECT_TRUE(WIFEXITED(status));
    // Status 0 shows that the signal was handled: a process ended by SIGTERM itself would fail the
    // WIFEXITED check.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Program, ServeWithExitWithParentStopsCleanlyWhenItsInputEnds)
{
    Served served = Serve(database, { "--exit-with-parent" });
    ASSERT_GT(served.pid, 0);
    ASSERT_EQ(served.url.rfind("http://127.0.0.1:", 0), 0u) << served.url;
    TestHttpClient http;
    EXPECT_EQ(http.Post(served.url + "/api/v1/maintenance/get-info", "").status, 200) << "what the client writes is ignored";

    // Sent while the input stays open: the bytes must not count as its end. All 6, line break
    // included, have to be written.
    ASSERT_EQ(write(served.input, "noise\n", 6), 6);
    // A pidfd becomes readable when the process exits, which lets poll wait with a limit; waitpid
    // offers none. The child is not reaped yet, so its pid cannot have passed to another process.
    int const exited = static_cast<int>(syscall(SYS_pidfd_open, served.pid, 0));
    ASSERT_GE(exited, 0);
    close(served.input);
    pollfd gone = { exited, POLLIN, 0 };
    int const ready = poll(&gone, 1, 10000);
    close(exited);
    // A server that is still running is killed so that waitpid below returns. The failure is
    // reported from `ready` after the child has been reaped.
    if (ready != 1)
        kill(served.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(served.pid, &status, 0), served.pid);
    EXPECT_EQ(ready, 1) << "still running 10 s after its input ended";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Program, AdminCommandsManageUsersBalancesAndMaintenance)
{
    auto added = RunAdmin(database.string(), "add-user alice secret1");
    EXPECT_EQ(added.status, 0) << added.text;
    // An id of 36 characters plus the line break makes 37, so further output, such as a warning on
    // stderr, would fail this check.
    EXPECT_EQ(added.text.size(), 37u) << added.text; // the new id and a line break
    EXPECT_NE(RunAdmin(database.string(), "add-user alice other1").status, 0) << "a name is taken once";
    EXPECT_NE(RunAdmin(database.string(), "list-users").text.find("alice"), std::string::npos);
    EXPECT_EQ(RunAdmin(database.string(), "grant alice FUR 25.5").text, "granted 25.5 FUR to alice\n");
    EXPECT_NE(RunAdmin(database.string(), "grant alice XYZ 1").status, 0);
    // The maintenance commands build on one another through the database: plan, start, end, and
    // then a second end that must fail because no window is left.
    EXPECT_NE(RunAdmin(database.string(), "maintenance plan --in 5 --for 10").text.find("planned"), std::string::npos);
    EXPECT_NE(RunAdmin(database.string(), "maintenance start").text.find("started"), std::string::npos);
    EXPECT_EQ(RunAdmin(database.string(), "maintenance end").text, "no maintenance window\n");
    EXPECT_NE(RunAdmin(database.string(), "maintenance end").status, 0);
}

TEST_F(Program, AdminSettingChangesTheMinimalClientVersionAndRefusesWhatItCannotHold)
{
    EXPECT_EQ(RunAdmin(database.string(), "setting minimal-client-version").text, "minimal-client-version = 0.0.1\n");
    EXPECT_EQ(RunAdmin(database.string(), "setting minimal-client-version 2.10.3").text, "minimal-client-version = 2.10.3\n");
    struct Refused {
        char const* arguments;
        char const* why;
    };
    // The escaped quotes in the "a blank" case are for the shell: they keep the trailing blank
    // inside one argument, so the program receives "1.2 " and has to refuse it.
    for (auto const& refused :
        { Refused { "setting minimal-client-version abc", "not a version" }, Refused { "setting minimal-client-version 3", "one part" },
            Refused { "setting minimal-client-version 1.2.3.4.5", "five parts" },
            Refused { "setting minimal-client-version 1..2", "an empty part" },
            Refused { "setting minimal-client-version \"1.2 \"", "a blank" }, Refused { "setting other-setting 1.0", "unknown entry" },
            Refused { "setting other-setting --reset", "unknown entry" } }) {
        auto output = RunAdmin(database.string(), refused.arguments);
        // Comparing with exactly 2 tells a refusal from a crash (-1) or a shell that could not
        // find the program (127).
        EXPECT_EQ(output.status, 2) << refused.why << ": " << output.text;
    }
    // Still the 2.10.3 set above, which differs from the initial 0.0.1, so neither a partial write
    // nor a silent reset would go unnoticed.
    EXPECT_EQ(RunAdmin(database.string(), "setting minimal-client-version").text, "minimal-client-version = 2.10.3\n")
        << "a refusal changes nothing";
    EXPECT_EQ(RunAdmin(database.string(), "setting minimal-client-version --reset").text, "minimal-client-version = 0.0.1\n");
}

TEST_F(Program, TheDevelopmentGoogleIssuerAnswersOnlyWithItsFlag)
{
    // Both rounds use the same database file, so the first server is stopped and reaped before the
    // second starts.
    for (bool flag : { false, true }) {
        SCOPED_TRACE(flag ? "--dev-google" : "without the flag");
        Served served = flag ? Serve(database, { "--dev-google" }) : Serve(database, {});
        ASSERT_GT(served.pid, 0);
        ASSERT_FALSE(served.url.empty());
        TestHttpClient http;
        auto answer = http.Post(
            served.url + "/identity/dev-google/token", "email=player%40gmail.test", { "Content-Type: application/x-www-form-urlencoded" });
        EXPECT_EQ(answer.status, flag ? 200 : 404) << answer.body;
        kill(served.pid, SIGTERM);
        close(served.input);
        int status = 0;
        waitpid(served.pid, &status, 0);
    }
}

namespace {
// `serve` on a database, as the given user when the tests run as root (who may write anything),
// with stdout and stderr read to the end.
Output ServeOnce(std::filesystem::path const& database, uid_t user)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        // The group has to change first: once setuid has given up root, the process may no longer
        // call setgid. 126 marks a failure here, apart from 127 for a failed exec.
        if (geteuid() == 0 && (setgid(user) != 0 || setuid(user) != 0))
            _exit(126);
        execl(RUNEHOLM_REALM_BINARY, RUNEHOLM_REALM_BINARY, "serve", "--db", database.c_str(), "--listen", "127.0.0.1:0", "--quiet",
            static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this the parent would hold a write end itself and the read loop would never see the
    // end of output.
    close(out[1]);
    Output output;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        output.text.append(buffer, static_cast<size_t>(n));
        // Searches all text gathered so far, since the line may arrive split over two reads.
        // Repeating the signal does no harm: the child is reaped only after the loop, so the pid
        // is still its own.
        if (output.text.find("REALM_URL=") != std::string::npos)
            kill(pid, SIGTERM); // it started after all: stop it, the test reports it
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}
} // namespace

TEST_F(Program, AReadOnlyDatabaseOrFolderStopsTheStartWithAMessageNamingIt)
{
    uid_t const nobody = 65534;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("realm-readonly-" + std::to_string(::getpid()));
    // A run that stopped halfway may have left a folder under the same process id.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "realm.db";
    ASSERT_EQ(RunAdmin(file.string(), "list-users").status, 0) << "made the database";
    // Leaves the database file alone in the folder, so the first start meets a read-only file and
    // no journals from the admin command.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    using std::filesystem::perms;
    // As root, the folder goes to the user the server will run as. It is then writable for the
    // server, and the file alone is the obstacle in the first half.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), nobody, nobody), 0);
    }
    std::filesystem::permissions(
        folder, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
    // Mode 0444: the server may read the database, so it can get as far as finding that it cannot
    // write it.
    std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);

    auto readOnlyFile = ServeOnce(file, nobody);
    EXPECT_EQ(readOnlyFile.status, 2) << readOnlyFile.text;
    EXPECT_EQ(readOnlyFile.text.find("REALM_URL="), std::string::npos) << readOnlyFile.text;
    EXPECT_NE(readOnlyFile.text.find("the database file " + file.string() + " is not writable"), std::string::npos) << readOnlyFile.text;

    // The file may be written, but its journals could not be made beside it.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
    }
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    // Now the folder is the obstacle. As root it goes back to root, leaving the other user read
    // and search rights from mode 0755; otherwise the owner's own write right is taken away.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 0, 0), 0);
    } else {
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
    }
    auto readOnlyFolder = ServeOnce(file, nobody);
    EXPECT_EQ(readOnlyFolder.status, 2) << readOnlyFolder.text;
    EXPECT_NE(readOnlyFolder.text.find("the database folder " + folder.string() + " is not writable"), std::string::npos)
        << readOnlyFolder.text;

    // Entries can be deleted only from a folder its user may write to, so the right comes back
    // before the cleanup.
    std::filesystem::permissions(folder, perms::owner_all);
    std::filesystem::remove_all(folder);
}

TEST_F(Program, ADatabaseLeftByAKilledRealmOpensAsAnyOther)
{
    ASSERT_EQ(RunAdmin(database.string(), "add-user alice secret1").status, 0);
    Served first = Serve(database, {});
    ASSERT_FALSE(first.url.empty());
    TestHttpClient http;
    ASSERT_EQ(http.Post(first.url + "/api/v1/maintenance/get-info", "").status, 200);
    // SIGKILL cannot be caught, so the server gets no chance to close the database and fold its
    // journal in.
    kill(first.pid, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so its hold on the database has ended before the
    // journal is checked and the file opened again.
    waitpid(first.pid, &status, 0);
    close(first.input);
    ASSERT_TRUE(std::filesystem::exists(database.string() + "-wal")) << "its journal is left behind";

    Served second = Serve(database, {});
    ASSERT_FALSE(second.url.empty()) << "it starts again";
    TestHttpClient again;
    EXPECT_EQ(again.Post(second.url + "/api/v1/maintenance/get-info", "").status, 200);
    kill(second.pid, SIGTERM);
    close(second.input);
    ASSERT_EQ(waitpid(second.pid, &status, 0), second.pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The user added before the kill must still be there: opening again has to keep the data, not
    // start afresh.
    EXPECT_NE(RunAdmin(database.string(), "list-users").text.find("alice"), std::string::npos);
}
