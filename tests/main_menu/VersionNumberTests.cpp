// Tests of the dotted version comparison behind the update gate.
#include "main_menu/VersionNumber.h"

#include <gtest/gtest.h>

using Runeholm::UI::MainMenu::VersionNumber;

// Parses pairs of version texts and compares the results, then checks what the parser turns away.
// Parse returns an optional, so a test must know it holds a value before dereferencing it.
TEST(VersionNumber, ComparesPartByPartWithMissingPartsBelowZero)
{
    struct Case {
        char const* older;
        char const* newer;
    };
    Case const cases[] = {
        { "1.0", "1.0.0" },
        { "1.0.0", "1.0.0.0" },
        { "0.0.1", "0.1" },
        { "1.9", "1.10" },
        { "1.0.9", "1.1" },
        { "2.3.4.5", "2.3.4.6" },
        { "0.1.0", "1.0" },
    };
    for (auto const& c : cases) {
        auto const older = VersionNumber::Parse(c.older);
        auto const newer = VersionNumber::Parse(c.newer);
        ASSERT_TRUE(older && newer) << c.older << " / " << c.newer;
        EXPECT_LT(*older, *newer) << c.older << " < " << c.newer;
        // Asking the reverse as well catches an ordering that calls both sides smaller.
        EXPECT_FALSE(*newer < *older) << c.newer;
    }
    EXPECT_EQ(*VersionNumber::Parse("1.2.3"), *VersionNumber::Parse(" 1.2.3 "));
    EXPECT_EQ(VersionNumber::Parse("01.2")->ToString(), "1.2");
}

TEST(VersionNumber, TextThatIsNotADottedVersionIsNoVersion)
{
    // Two to four numeric parts pass. The eleven-digit part does not fit in 32 bits, and a blank
    // is tolerated only around the whole text.
    for (char const* text : { "", "1", "1.", ".1", "1..2", "1.2.3.4.5", "v1.2", "1.2-beta", "1.-2", "1.99999999999", "1 .2" })
        EXPECT_FALSE(VersionNumber::Parse(text).has_value()) << '"' << text << '"';
}
