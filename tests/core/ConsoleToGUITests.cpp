// The on-screen console's text: newest first, cut to the newest 4000 characters, one instance.
#include "core/ConsoleToGUI.h"
#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"

#include <gtest/gtest.h>

using DebugStuff::ConsoleToGUI;
using Data::EnvironmentConst;
using LoggerUtils::LogType;

namespace {
// The tests feed a console in two ways: by calling Log on a directly constructed one, or by adding
// it to an engine object and letting CustomLogger lines reach it. What they compare is mainly
// MyLog(), text held by the class and not by a console, so it outlives the console that wrote it.
// The logger switch and the environment are shared by the process as well. SetUp therefore empties
// the text, and TearDown turns the logger off and resets the environment.
std::size_t Characters(std::string const& text)
{
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "я", two bytes long,
    // counts as one character.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}
} // namespace

class ConsoleToGUITest : public ::testing::Test {
protected:
    // The order of these members matters: engine is built from dispatcher and runner from engine,
    // and they are destroyed in reverse.
    Platform::Async::MainThreadDispatcher dispatcher;
    Platform::Engine::Engine engine { dispatcher };
    Platform::Engine::HeadlessRunner runner { engine };

    ConsoleToGUI& AddConsole(std::string name)
    {
        auto& console = engine.CreateObject(std::move(name)).AddComponent<ConsoleToGUI>();
        runner.RunFrames(1);
        return console;
    }

    void SetUp() override { ConsoleToGUI::SetMyLog(""); }
    void TearDown() override
    {
        LoggerUtils::CustomLogger::SetEnabled(false);
        EnvironmentConst::Reset();
    }
};

TEST_F(ConsoleToGUITest, ShowsTheNewestLineFirstAndKeepsTheLastMessage)
{
    ConsoleToGUI console;
    console.Log("first", "", LogType::Log);
    console.Log("second", "at Battle()", LogType::Error);
    EXPECT_EQ(ConsoleToGUI::MyLog(), "second\nfirst\n");
    EXPECT_EQ(console.Output(), "second");
    EXPECT_EQ(console.Stack(), "at Battle()");
}

TEST_F(ConsoleToGUITest, PastFiveThousandCharactersKeepsTheNewestFourThousand)
{
    ConsoleToGUI console;
    // 4999 letters and the newline that Log adds make exactly 5000.
    console.Log(std::string(4999, 'a'), "", LogType::Log);
    EXPECT_EQ(ConsoleToGUI::MyLog().size(), 5000u) << "exactly 5000 is kept whole";
    console.Log("b", "", LogType::Log);
    auto const log = ConsoleToGUI::MyLog();
    EXPECT_EQ(log.size(), 4000u);
    // The two new characters bring the text to 5002; the cut then keeps "b", a newline and 3998 of
    // the older letters.
    EXPECT_EQ(log.substr(0, 3), "b\na");
}

TEST_F(ConsoleToGUITest, CutsCyrillicTextAtCharacterBoundaries)
{
    ConsoleToGUI console;
    std::string line;
    for (int i = 0; i < 2600; ++i)
        line += "я";
    console.Log(line, "", LogType::Log);
    console.Log(line, "", LogType::Log);
    // Two lines of 2600 letters and a newline make 5202 characters. The newest 4000 are 2600
    // letters, one newline and 1399 letters, which is 3999 * 2 + 1 = 7999 bytes.
    auto const log = ConsoleToGUI::MyLog();
    EXPECT_EQ(Characters(log), 4000u);
    EXPECT_EQ(log.size() % 2, 1u) << "whole two-byte letters plus one newline";
}

TEST_F(ConsoleToGUITest, ReceivesLogLinesOnlyWhileEnabled)
{
    LoggerUtils::CustomLogger::SetEnabled(true);
    EnvironmentConst::Environment(EnvironmentConst::EnvironmentType::Dev);
    auto& console = AddConsole("Console");
    LoggerUtils::CustomLogger::LogWarning("low energy");
    console.SetEnabled(false);
    LoggerUtils::CustomLogger::Log("not shown");
    console.SetEnabled(true);
    LoggerUtils::CustomLogger::Log("shown again");
    // A line logged while the console is disabled is lost to it, not delivered on enabling.
    EXPECT_EQ(ConsoleToGUI::MyLog(), "shown again\nlow energy\n");
}

TEST_F(ConsoleToGUITest, TheFirstConsoleIsTheInstanceAndShowsBelowProduction)
{
    using Type = EnvironmentConst::EnvironmentType;
    for (auto const& [environment, shown] :
        { std::pair { Type::Dev, true }, std::pair { Type::Qa, true }, std::pair { Type::Prod, false } }) {
        EnvironmentConst::Environment(environment);
        auto& console = AddConsole("Console");
        EXPECT_EQ(ConsoleToGUI::Instance(), &console);
        EXPECT_EQ(console.GetGameObject().ActiveSelf(), shown);
        // The console must be gone before the next round adds its own, which would otherwise count
        // as a second one.
        engine.Destroy(console.GetGameObject());
        runner.RunFrames(1);
        EXPECT_EQ(ConsoleToGUI::Instance(), nullptr) << "a destroyed console leaves the place free";
    }
}

TEST_F(ConsoleToGUITest, ASecondConsoleLogsAnErrorAndAsksToBeDestroyed)
{
    LoggerUtils::CustomLogger::SetEnabled(true);
    EnvironmentConst::Environment(EnvironmentConst::EnvironmentType::Qa);
    auto& first = AddConsole("First");
    engine.CreateObject("Second").AddComponent<ConsoleToGUI>();
    runner.RunFrames(1);
    EXPECT_EQ(ConsoleToGUI::Instance(), &first);
    EXPECT_EQ(engine.SceneRoots().size(), 1u) << "the second console's object is gone";
    // The complaint about the second console is itself a log line, so the first console, already
    // listening, shows it.
    EXPECT_EQ(ConsoleToGUI::MyLog(), "More than one ConsoleToGUI!\n");
}

TEST(ConsoleToGUIArea, SpansTheWidthAndATenthOfTheHeight)
{
    EXPECT_EQ(ConsoleToGUI::TextArea(1080, 1920), (ConsoleToGUI::Rect { 10, 10, 1070, 192 }));
    // 1929 / 10 is cut to 192, not rounded up to 193.
    EXPECT_EQ(ConsoleToGUI::TextArea(1081, 1929), (ConsoleToGUI::Rect { 10, 10, 1071, 192 }));
}
