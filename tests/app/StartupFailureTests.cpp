// The runeholm program's start-up failures: a bad settings file, no display; each a message and status 2.
#include "core/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Starts the client binary as a child process with a changed environment and checks its exit
// status and printed text. RunClient builds the environment, spawns the child, reads its output
// until it ends or time runs out, then reaps it and returns a Run. The tests point the XDG config
// and data folders at temporary ones, so the tester's own settings stay out of play, and a missing
// "runeholm" data folder shows that the client stopped early.
extern char** environ;

using ::testing::HasSubstr;

namespace {

// A Run left at its defaults also stands for a pipe or spawn that failed: status -1 and no output.
struct Run {
    int status = -1; // the exit status; -1 when it did not exit by itself within the bound
    std::string output; // stdout and stderr together
};

// Runs the client with the environment changed as given (nullopt unsets a variable); a run that has
// not ended after 30 s is killed and reported as such.
Run RunClient(std::vector<std::string> const& arguments, std::map<std::string, std::optional<std::string>> const& changes)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string const text = *entry;
        // Changed variables are left out here whether they will be unset or replaced, so a
        // replacement does not appear twice. With DISPLAY mapped to nullopt, "DISPLAY=:0" is
        // dropped and not added back.
        if (!changes.contains(text.substr(0, text.find('='))))
            environment.push_back(text);
    }
    for (auto const& [name, value] : changes)
        if (value)
            environment.push_back(name + "=" + *value);
    std::vector<std::string> argv { RUNEHOLM_CLIENT_BINARY };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings' own buffers, so the vectors must stay unchanged until the
    // spawn. The closing null is how posix_spawn finds the end of each list.
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (auto& text : texts)
            out.push_back(text.data());
        out.push_back(nullptr);
        return out;
    };
    auto argvPointers = pointers(argv);
    auto environmentPointers = pointers(environment);

    Run run;
    int output[2];
    // Close-on-exec keeps the pipe's original descriptors out of the client; the copies made by
    // dup2 lack the flag and survive as its stdout and stderr.
    if (pipe2(output, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    pid_t pid = -1;
    int const spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would not see the end of the output after the
    // child exits.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return run;
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // The remaining time is worked out anew each round, so the 30 seconds bound the whole
        // reading and not each wait.
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready { output[0], POLLIN, 0 };
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) == 0) {
            kill(pid, SIGKILL);
            break;
        }
        char chunk[4096];
        ssize_t const n = read(output[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        run.output.append(chunk, static_cast<std::size_t>(n));
    }
    close(output[0]);
    int status = 0;
    // Reaps the child, killed or not. After SIGKILL, WIFEXITED is false and the status stays -1.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// Counts newline characters, so a last line without one is not counted.
int Lines(std::string const& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(StartupFailures, ABadSettingsFileEndsWithStatusTwoNamingTheFileAndKey)
{
    TempFolder config;
    TempFolder data;
    std::filesystem::create_directories(config / "runeholm");
    std::string const file = (config / "runeholm" / "settings.json").string();
    struct Case {
        char const* text;
        char const* expected;
    };
    for (auto const& c :
        { Case { R"({ "API_BASE_URL": )", "not valid JSON" }, Case { R"({ "API_BASE_URL": 5 })", "API_BASE_URL must be a string" },
            Case { R"({ "ENABLE_CONSOLE_LOGS": "maybe" })", "ENABLE_CONSOLE_LOGS must be true or false" } }) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the client starts; each case overwrites the one before.
        std::ofstream(file) << c.text;
        auto const run = RunClient({ "--headless", "--frames", "1" },
            { { "XDG_CONFIG_HOME", config.Path().string() }, { "XDG_DATA_HOME", data.Path().string() },
                { "RUNEHOLM_API_BASE_URL", std::nullopt }, { "RUNEHOLM_OAUTH_API_BASE_URL", std::nullopt },
                { "RUNEHOLM_ENABLE_CONSOLE_LOGS", std::nullopt } });
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_THAT(run.output, HasSubstr("runeholm: settings file " + file));
        EXPECT_THAT(run.output, HasSubstr(c.expected));
        // The C++ runtime prints "terminate called" for an uncaught exception, so this tells a
        // handled failure from a crash.
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("terminate")));
        EXPECT_FALSE(std::filesystem::exists(data / "runeholm")) << "failed before starting a realm";
    }
}

TEST(StartupFailures, NoDisplayWithoutHeadlessSaysSoInOneLineAndEndsWithStatusTwo)
{
    TempFolder config;
    TempFolder data;
    // No --headless is passed, and the display variables are unset so that a desktop session
    // running the tests cannot supply a display.
    auto const run = RunClient({},
        { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", std::nullopt }, { "SDL_VIDEODRIVER", std::nullopt },
            { "XDG_CONFIG_HOME", config.Path().string() }, { "XDG_DATA_HOME", data.Path().string() } });
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no display"));
    EXPECT_THAT(run.output, HasSubstr("--headless"));
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(data / "runeholm")) << "failed before starting a realm";
}
