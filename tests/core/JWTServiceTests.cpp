// Token expiry: the 400-second margin, and every unreadable token counted as expired with one warning.
#include "core/CustomLogger.h"
#include "core/JWTService.h"
#include "core/JsonWebToken.h"
#include "core/LogConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Data;
using ::testing::StartsWith;
using Clock = std::chrono::system_clock;

namespace {

// The service is given this fixed time as its clock, so the margin can be tested to the second.
// The helpers build tokens from plain payload text, malformed text included, because the service
// reads the expiry without checking the signature. Its answer is a plain bool, and an unreadable
// token gives true as an expired one does. The recorded log lines tell the two apart: unreadable
// tokens leave one warning and readable ones none.
Clock::time_point const now = Clock::time_point(std::chrono::seconds(1'750'000'000));

std::string Segment(std::string const& text)
{
    return JWT::JsonWebToken::Base64UrlEncode({ text.begin(), text.end() });
}

std::string TokenWithPayload(std::string const& payload)
{
    return Segment(R"({"alg":"HS256","typ":"JWT"})") + "." + Segment(payload) + "." + Segment("not checked");
}

// The number repeats `now` in seconds, so the two have to change together.
std::string TokenExpiringIn(std::int64_t seconds)
{
    return TokenWithPayload(R"({"sub":"7","exp":)" + std::to_string(1'750'000'000 + seconds) + "}");
}

} // namespace

class JWTServiceTest : public ::testing::Test {
protected:
    JWTService service { [] { return now; } };
    std::vector<std::string> lines;

    void SetUp() override
    {
        LoggerUtils::LogConsole::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        // The logger has to be on, or the checks that no line was written would pass whatever the
        // service did.
        LoggerUtils::CustomLogger::SetEnabled(true);
    }
    void TearDown() override
    {
        LoggerUtils::CustomLogger::SetEnabled(false);
        LoggerUtils::LogConsole::SetSink(nullptr);
    }
};

TEST_F(JWTServiceTest, CountsATokenAsExpiredFourHundredSecondsEarly)
{
    struct Case {
        std::int64_t secondsLeft;
        bool expired;
    };
    // The comparison is strict: with 400 seconds left the token still counts as valid, with 399 it
    // does not.
    for (auto const& c :
        { Case { 401, false }, Case { 400, false }, Case { 399, true }, Case { 3600, false }, Case { 0, true }, Case { -10, true } }) {
        EXPECT_EQ(service.IsJwtExpired(TokenExpiringIn(c.secondsLeft)), c.expired) << c.secondsLeft << " s left";
    }
    EXPECT_TRUE(lines.empty()) << "readable tokens log nothing";
}

TEST_F(JWTServiceTest, ExpiriesBeyondTheNanosecondClocksYearsAreComparedInSeconds)
{
    // The clock counts nanoseconds, which reach only from 1677 to 2262.
    struct Case {
        char const* when;
        std::int64_t exp;
        bool expired;
    };
    // The last second of 9999 is about 2.5e20 nanoseconds, while a signed 64-bit count ends near
    // 9.2e18. Converted to the clock's unit it would overflow and could land in the past, making a
    // valid token look expired.
    for (auto const& c :
        { Case { "1675", -9'296'208'000, true }, Case { "year 1", -62'135'596'800, true }, Case { "2286", 9'985'075'200, false },
            Case { "2286, November", 10'000'000'000, false }, Case { "9999", 253'402'300'799, false } }) {
        EXPECT_EQ(service.IsJwtExpired(TokenWithPayload(R"({"exp":)" + std::to_string(c.exp) + "}")), c.expired) << c.when;
    }
    EXPECT_TRUE(lines.empty()) << "every one of them is readable";

    // Whole seconds do not round the margin: half a second past it is past it.
    JWTService late { [] { return now + std::chrono::milliseconds(500); } };
    // At half a second past `now` this token has 399.5 seconds left and the next one 400.5, so
    // they fall on either side of the margin.
    EXPECT_TRUE(late.IsJwtExpired(TokenExpiringIn(400)));
    EXPECT_FALSE(late.IsJwtExpired(TokenExpiringIn(401)));
}

TEST_F(JWTServiceTest, ReadsPayloadsLikeEveryModel)
{
    struct Case {
        std::string payload;
        bool expired;
    };
    // The claim's name matches in any letter case and its number may be written as a string. A
    // payload that is readable but has no expiry counts as expired.
    for (auto const& c : { Case { R"({"EXP":1750003600})", false }, Case { R"({"exp":"1750003600"})", false },
             Case { R"({"sub":"no expiry"})", true }, Case { "null", true }, Case { "", true } }) {
        EXPECT_EQ(service.IsJwtExpired(TokenWithPayload(c.payload)), c.expired) << c.payload;
    }
    EXPECT_TRUE(lines.empty()) << "a null or missing payload is expired without a warning";
}

TEST_F(JWTServiceTest, EveryUnreadableTokenIsExpiredWithOneWarning)
{
    // Valid parts are reused so that a token fails for one reason. With this payload, for
    // instance, the token whose header is not JSON can be refused for its header alone.
    auto const fine = Segment(R"({"exp":1750003600})");
    auto const header = Segment(R"({"alg":"HS256"})");
    std::vector<std::string> const tokens {
        "",
        "no dots at all",
        header + "." + fine + ".c2ln.extra",
        header + "." + fine.substr(0, 5) + ".c2ln", // payload of length 1 mod 4
        header + "." + Segment("{not json") + ".c2ln",
        Segment("not a header") + "." + fine + ".c2ln",
        TokenWithPayload(R"({"exp":"tomorrow"})"),
        TokenWithPayload(R"({"exp":1.5})"),
        TokenWithPayload(R"({"exp":true})"),
        TokenWithPayload(R"({"exp":99999999999999})"),
        TokenWithPayload(R"([1,2])"),
    };
    for (auto const& token : tokens) {
        // Cleared for each token, so that a second warning for the same one would show in the
        // count.
        lines.clear();
        EXPECT_TRUE(service.IsJwtExpired(token)) << token;
        ASSERT_EQ(lines.size(), 1u) << token;
        EXPECT_THAT(lines[0], StartsWith("warning: Failed to decode jwt: ")) << token;
    }
}

TEST_F(JWTServiceTest, PayloadsOfEveryPaddingLengthAreRead)
{
    // Padding-free payload lengths of 0, 2 and 3 modulo 4.
    for (std::string const payload : { R"({"exp":1750003600})", R"({"exp":1750003600} )", R"({"exp":1750003600}  )" }) {
        // The payloads are 18, 19 and 20 bytes long, trailing spaces being allowed in JSON. They
        // encode to 24, 26 and 27 characters, which leave 0, 2 and 3 modulo 4.
        auto const segment = Segment(payload);
        EXPECT_NE(segment.size() % 4, 1u);
        EXPECT_FALSE(service.IsJwtExpired(TokenWithPayload(payload))) << segment.size() % 4;
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(JWTServiceTest, TheSignatureIsNeverCompared)
{
    auto token = JWT::JsonWebToken::Encode(nlohmann::json { { "exp", 1'750'003'600 } }, "server key", JWT::JwtHashAlgorithm::HS256);
    // Puts a different letter at the end of the signature, so the text no longer matches what
    // Encode signed. The expiry lies 3600 seconds after `now`, well outside the margin.
    token.back() = token.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(service.IsJwtExpired(token));
}
