// Tests of the shared text helpers: hexadecimal digits and one-line escaping.
#include "platform/text/HexDigit.h"
#include "platform/text/LineEscape.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform::Text;

// Compares HexDigit with a plain search over every char value, then checks that EscapeLine and
// UnescapeLine undo each other and that malformed escapes yield no text.
TEST(HexDigit, ValuesOfBothLetterCasesAndNothingElse)
{
    std::string const digits = "0123456789abcdef";
    for (int c = -128; c < 128; ++c) {
        char const ch = static_cast<char>(c);
        // Capitals are folded before the search: 'F' becomes 'f', found at 15, while 'G' becomes
        // 'g', which is absent and expects -1.
        auto const lower = digits.find(static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch));
        int const expected = lower == std::string::npos ? -1 : static_cast<int>(lower);
        EXPECT_EQ(HexDigit(ch), expected) << "character " << c;
    }
}

TEST(LineEscape, AnyTextRoundTripsThroughOneTabFreeLine)
{
    for (std::string const text : { "", "plain", "tab\there", "two\nlines\r\n", "back\\slash\\t not a tab", "\\", "\t\t" }) {
        std::string const escaped = EscapeLine(text);
        EXPECT_EQ(escaped.find_first_of("\t\n\r"), std::string::npos) << escaped;
        EXPECT_EQ(UnescapeLine(escaped), text) << escaped;
    }
    std::string appended = "verb\t";
    // Only the appended piece is escaped; the tab already in the string stays raw and can separate
    // fields.
    AppendEscapedLine(appended, "a\tb");
    EXPECT_EQ(appended, "verb\ta\\tb");
}

TEST(LineEscape, BrokenEscapesAreRefused)
{
    for (char const* broken : { "ends with \\", "\\x41", "\\ ", "ok\\n then \\q" })
        EXPECT_FALSE(UnescapeLine(broken).has_value()) << broken;
}
