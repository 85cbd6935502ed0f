// Tests of the line protocol between the client and the web view helper.
#include "platform/services/WebViewLineProtocol.h"

#include <gtest/gtest.h>

using Platform::Services::WebViewLineProtocol;
using Platform::Services::WebViewMessage;

// Round-trips messages, a verb followed by its arguments, through Encode and Decode, then feeds
// Decode hand-written lines. Decode returns an optional, which stays empty when a line holds no
// message or cannot be unescaped.
TEST(WebViewLineProtocol, FieldsSurviveTabsLineBreaksAndBackslashes)
{
    // The last message has one empty argument and the first has none, so the encoding must keep
    // the two cases apart.
    std::vector<WebViewMessage> const messages = {
        { "ready", {} },
        { "load", { "https://id.example/connect/authorize?a=1&b=%20" } },
        { "failed", { "runeholm://oauthredirect/signin-oidc?code=x&y", "line one\nline\ttwo\\three\r" } },
        { "margins", { "0", "140", "0", "0" } },
        { "loaded", { "" } },
    };
    for (auto const& message : messages) {
        std::string const line = WebViewLineProtocol::Encode(message);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        auto const decoded = WebViewLineProtocol::Decode(line);
        ASSERT_TRUE(decoded.has_value()) << line;
        EXPECT_EQ(*decoded, message) << line;
    }
}

TEST(WebViewLineProtocol, EmptyLinesCarryNothingAndCarriageReturnsAreDropped)
{
    EXPECT_FALSE(WebViewLineProtocol::Decode("").has_value());
    EXPECT_FALSE(WebViewLineProtocol::Decode("\r").has_value());
    // Only the line's trailing carriage return goes; the argument before it stays whole.
    auto const decoded = WebViewLineProtocol::Decode("loaded\thttp://a/\r");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (WebViewMessage { "loaded", { "http://a/" } }));
}

TEST(WebViewLineProtocol, ALineWithABrokenEscapeIsDropped)
{
    EXPECT_FALSE(WebViewLineProtocol::Decode("failed\thttp://a/\tends in \\").has_value());
    // A backslash before a letter that names no escape spoils the whole line.
    EXPECT_FALSE(WebViewLineProtocol::Decode("load\t\\q").has_value());
}
