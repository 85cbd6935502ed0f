// Guid: the text forms it reads and the one it writes.
#include "platform/json/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

using Platform::Json::Guid;

// Reads a Guid from several spellings, checks the single form it prints, and tests refusal and
// generation. Hyphens, braces, parentheses, letter case and outer spaces do not affect the value.
TEST(Guid, ReadsEveryStandardFormAndWritesLowerCaseHyphenated)
{
    for (auto text : { "0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
             "(0F8FAD5B-D9CB-469F-A165-70867728950E)", "  0f8fad5b-d9cb-469f-a165-70867728950e " }) {
        auto guid = Guid::TryParse(text);
        ASSERT_TRUE(guid.has_value()) << text;
        EXPECT_EQ(guid->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    }
    // The first byte is the first two digits of the text, so the bytes follow the written order.
    EXPECT_EQ(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e").GetBytes()[0], 0x0F);
}

TEST(Guid, RefusesMalformedText)
{
    // One digit short, a letter beyond f, a hyphen one place late and a brace left open.
    for (auto text : { "", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950g",
             "0f8fad5bd-9cb-469f-a165-70867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e" })
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
    EXPECT_THROW(Guid::Parse("nope"), std::invalid_argument);
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct)
{
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 100; ++i) {
        auto const guid = Guid::NewGuid();
        // Index 14 is the first digit of the third group, after 8 digits, a hyphen, 4 digits and a
        // hyphen; it holds the version.
        EXPECT_EQ(guid.ToString()[14], '4');
        EXPECT_TRUE(seen.insert(guid).second);
    }
    EXPECT_TRUE(Guid {}.IsEmpty());
    EXPECT_EQ(Guid {}.ToString(), "00000000-0000-0000-0000-000000000000");
}
