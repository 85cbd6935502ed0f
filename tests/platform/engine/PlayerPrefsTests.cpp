// PlayerPrefs: values by kind, persistence across instances and atomic saves.
#include "TempDir.h"

#include "platform/engine/PlayerPrefs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform::Engine;
using EngineTests::TempDir;

namespace {

// Checks a key and value store kept in a file, mostly by writing through one PlayerPrefs object
// and reading through another opened on the same path. ReadFile returns the raw bytes of that
// file, so that a failed save can be shown to have changed nothing. Each test works in its own
// TempDir, and where a test uses an inner block, it ends the first store's life before the file is
// opened again.
std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(PlayerPrefs, ValuesSurviveASaveAndAReopenIncludingAwkwardText)
{
    TempDir dir;
    auto const file = dir.Path() / "prefs";
    // Tab and newline separate fields and entries in the file, and backslash begins an escape, so
    // text holding them has to be escaped to survive.
    std::string const awkward = "tab\there\nnew line \\ back\\slash \r, Русский, 中文";
    {
        PlayerPrefs prefs(file);
        prefs.SetString("LanguageNum", "1");
        prefs.SetString("key\twith\ttabs", awkward);
        prefs.SetInt("TrainingVersion", -42);
        // Too large for 32 bits, so a narrower integer on the way to the file or back would change
        // it.
        prefs.SetInt("big", 9'000'000'000);
        prefs.Save();
    }
    PlayerPrefs reopened(file);
    EXPECT_EQ(reopened.GetString("LanguageNum"), "1");
    EXPECT_EQ(reopened.GetString("key\twith\ttabs"), awkward);
    EXPECT_EQ(reopened.GetInt("TrainingVersion"), -42);
    EXPECT_EQ(reopened.GetInt("big"), 9'000'000'000);
    EXPECT_FALSE(std::filesystem::exists(reopened.TempFile()));
}

TEST(PlayerPrefs, KeysHoldOneKindOfValueAndDeleteWorks)
{
    TempDir dir;
    PlayerPrefs prefs(dir.Path() / "prefs");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("a", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("a", 5), 5);

    prefs.SetString("a", "text");
    EXPECT_EQ(prefs.GetInt("a", 5), 5) << "a string is not read as an integer";
    // Replaces the string under the same key, so the string lookup falls back to its default.
    prefs.SetInt("a", 3);
    EXPECT_EQ(prefs.GetString("a", "none"), "none");
    EXPECT_EQ(prefs.GetInt("a"), 3);

    prefs.SetString("b", "x");
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(PlayerPrefs, AFailedSaveLeavesThePreviousFileIntactAndSaysWhichStepFailed)
{
    TempDir dir;
    auto const file = dir.Path() / "prefs";
    PlayerPrefs prefs(file);
    prefs.SetString("token", "old");
    prefs.Save();
    auto const before = ReadFile(file);

    // A folder where the temporary file must go makes the write fail, even for root.
    std::filesystem::create_directory(prefs.TempFile());
    prefs.SetString("token", "new");
    try {
        prefs.Save();
        FAIL() << "the save should have failed";
    } catch (PlayerPrefsException const& e) {
        EXPECT_NE(std::string(e.what()).find("open"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(file), before);
    // Opens the file afresh; prefs itself still holds "new" in memory.
    EXPECT_EQ(PlayerPrefs(file).GetString("token"), "old");

    // Once the obstacle is gone the next save goes through.
    std::filesystem::remove(prefs.TempFile());
    // No value is set again, so this works only if the failed save left the change pending.
    prefs.Save();
    EXPECT_EQ(PlayerPrefs(file).GetString("token"), "new");
}

TEST(PlayerPrefs, UnsavedChangesAreWrittenWhenTheStoreCloses)
{
    TempDir dir;
    auto const file = dir.Path() / "prefs";
    {
        PlayerPrefs prefs(file);
        prefs.SetInt("TrainingVersion", 2);
    }
    EXPECT_EQ(PlayerPrefs(file).GetInt("TrainingVersion"), 2);
}

TEST(PlayerPrefs, UnreadableLinesAreSkippedAndTheRestKept)
{
    TempDir dir;
    auto const file = dir.Path() / "prefs";
    // After the header, a line holds kind, key and value separated by tabs. The garbage line lacks
    // those fields, "not-a-number" does not parse, and \q is not an accepted escape; these three
    // are dropped, while the lines for good and n are kept.
    std::ofstream(file) << "runeholm-prefs 1\ns\tgood\tvalue\ngarbage line\ni\tnumber\tnot-a-number\ns\tbad\\qescape\tx\ni\tn\t12\n";
    PlayerPrefs prefs(file);
    EXPECT_EQ(prefs.GetString("good"), "value");
    EXPECT_EQ(prefs.GetInt("n"), 12);
    EXPECT_FALSE(prefs.HasKey("number"));
    EXPECT_FALSE(prefs.HasKey("bad\\qescape"));
}
