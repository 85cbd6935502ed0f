// The battle session log: entry formats, the 12-hour stamp, emptying on creation, the null logger.
#include "hubs/session/NullObjectSessionLogger.h"
#include "hubs/session/PveSessionLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace UI::Battle;
using Data::Models::PveHub::FieldIndex;
using Data::Models::PveHub::HeroStepRequest;

namespace {

// Runs the file logger against a private temporary folder and compares the whole file with the
// expected text. Make supplies a fixed stamp in place of the clock, so entries are the same on
// every run, and Read returns an empty string for an empty file. The folder is created before each
// test and removed after it. Stamp formatting and the null logger are tested without the fixture.
class PveSessionLoggerTest : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests of this fixture do not share a log file.
    std::filesystem::path const dir = std::filesystem::temp_directory_path()
        / ("pve-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string const file = (dir / "pve-session-log").string();

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Read() const
    {
        // Binary mode keeps line endings as they are on disk, so the comparison sees exactly what
        // was written.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    PveSessionLogger Make() const
    {
        return PveSessionLogger(file, [] { return std::string("03:04:05.0607"); });
    }
};

} // namespace

TEST_F(PveSessionLoggerTest, WritesClientStepsAndServerEventsAsStampedEntries)
{
    auto logger = Make();
    logger.LogClientStep(
        2, FieldIndex(4, 1), { FieldIndex(4, 2), FieldIndex(3, 2) }, { HeroStepRequest(0, true), HeroStepRequest(3, false) });
    // Covers an empty path, which prints as [] and is not left out.
    logger.LogClientStep(1, FieldIndex(0, 0), {}, { HeroStepRequest(2, true) });
    logger.LogServerEvent("AbortConnection", R"({"Message":"Invalid step"})");
    EXPECT_EQ(Read(),
        "[03:04:05.0607] Client: Step\nEnemy: 2, Item: [4,1], Path: [[4,2], [3,2]], Abilities: [0:True, 3:False]\n"
        "[03:04:05.0607] Client: Step\nEnemy: 1, Item: [0,0], Path: [], Abilities: [2:True]\n"
        "[03:04:05.0607] Server: AbortConnection\n{\"Message\":\"Invalid step\"}\n");
}

TEST_F(PveSessionLoggerTest, ANewLoggerEmptiesThePreviousBattlesLog)
{
    Make().LogServerEvent("Init", "{}");
    // Makes sure there was something to erase; without it the empty file below would prove
    // nothing.
    ASSERT_FALSE(Read().empty());
    auto second = Make();
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(second.GetLogFilePath(), file);

    std::filesystem::remove(file);
    // With no earlier file to empty, construction must not leave one behind.
    auto fresh = Make();
    EXPECT_FALSE(std::filesystem::exists(file)) << "the first entry creates the file";
}

TEST(PveSessionLogStamp, UsesTheTwelveHourClockAndTenThousandths)
{
    // Hour 0 shows as 12, hour 12 stays 12 and hour 13 becomes 01; the fraction is padded to four
    // digits, so 7 gives 0007.
    EXPECT_EQ(PveSessionLogger::FormatStamp(0, 5, 9, 7), "12:05:09.0007");
    EXPECT_EQ(PveSessionLogger::FormatStamp(12, 0, 0, 0), "12:00:00.0000");
    EXPECT_EQ(PveSessionLogger::FormatStamp(13, 59, 59, 9999), "01:59:59.9999");
    EXPECT_EQ(PveSessionLogger::FormatStamp(9, 30, 1, 1234), "09:30:01.1234");
    auto const now = PveSessionLogger::CurrentStamp();
    // Two digits each for hours, minutes and seconds, four for the fraction and three separators
    // make 13. The ASSERT guards the indexing that follows.
    ASSERT_EQ(now.size(), 13u);
    EXPECT_EQ(now[2], ':');
    EXPECT_EQ(now[8], '.');
}

TEST(NullObjectSessionLogger, LogsNothingAndHasNoFile)
{
    NullObjectSessionLogger logger;
    logger.LogServerEvent("Init", "{}");
    // There is no path to return, so callers have to expect a logic_error here and not an empty
    // string.
    EXPECT_THROW(logger.GetLogFilePath(), std::logic_error);
}
