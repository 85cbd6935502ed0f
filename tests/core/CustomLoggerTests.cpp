// The logger's switch, its line format, the console listeners and spawned-task failures.
#include "core/CustomLogger.h"
#include "core/LogConsole.h"
#include "platform/async/Spawn.h"
#include "platform/async/TaskScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace LoggerUtils;

// A logged message leaves by two routes, and the fixture records both: the sink receives finished
// text lines, the subscribed listener the bare message with its type. The logger switch stands
// before both routes. All of these hooks are shared by the process, so TearDown puts them back for
// the next test.
class CustomLoggerTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, LogType>> heard;
    LogConsole::Subscription subscription = 0;

    void SetUp() override
    {
        LogConsole::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        subscription = LogConsole::Subscribe(
            [this](std::string const& message, std::string const&, LogType type) { heard.emplace_back(message, type); });
    }
    void TearDown() override
    {
        // The listener and the sink both capture this fixture, so they have to be removed before
        // it is destroyed.
        LogConsole::Unsubscribe(subscription);
        LogConsole::SetSink(nullptr);
        CustomLogger::SetEnabled(false);
        Platform::Async::SetFailureSink(nullptr);
    }
    void LogAllLevels()
    {
        CustomLogger::Log("started");
        CustomLogger::LogWarning("slow answer");
        CustomLogger::LogError("request failed");
    }
};

TEST_F(CustomLoggerTest, DisabledDropsEveryLevel)
{
    CustomLogger::SetEnabled(false);
    LogAllLevels();
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(heard.empty());
}

TEST_F(CustomLoggerTest, EnabledWritesPlainLinesAndTellsTheConsole)
{
    CustomLogger::SetEnabled(true);
    LogAllLevels();
    EXPECT_EQ(lines, (std::vector<std::string> { "started", "warning: slow answer", "error: request failed" }));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], (std::pair<std::string, LogType> { "slow answer", LogType::Warning }));
    EXPECT_EQ(heard[2].second, LogType::Error);
}

TEST_F(CustomLoggerTest, AnUnsubscribedListenerHearsNothingMore)
{
    CustomLogger::SetEnabled(true);
    CustomLogger::Log("one");
    // TearDown passes the same id again, so Unsubscribe has to accept one that is already removed.
    LogConsole::Unsubscribe(subscription);
    CustomLogger::Log("two");
    EXPECT_EQ(heard.size(), 1u);
    // The sink is separate from the subscriptions and still receives the second line.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(CustomLoggerTest, SpawnedTaskFailuresReachTheLog)
{
    CustomLogger::SetEnabled(true);
    Platform::Async::TaskScope tasks;
    tasks.Spawn([]() -> Platform::Async::Task<void> {
        throw std::runtime_error("hub closed");
        // Not reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call itself and Spawn would have no failed task to report.
        co_return;
    }());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error: Unhandled failure in a spawned task: hub closed");
}
