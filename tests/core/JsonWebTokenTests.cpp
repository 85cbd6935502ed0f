// The token codec: a published HS256 token, signing round trips, verification errors, Base64url.
#include "core/JsonWebToken.h"
#include "core/SignatureVerificationException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Data::JWT;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {
// Decode splits a token at its dots, reads the header and the payload and, when asked to verify,
// also checks the signature and the expiry. It takes no clock, so the expiry cases are built
// relative to the system time by this helper. Most tests sign with Encode and read the result
// back; the malformed tokens are put together by hand from encoded parts. A failed verification
// has its own exception type, different from the one for a wrong number of parts.
std::int64_t SecondsFromNow(std::int64_t seconds)
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + seconds;
}
} // namespace

TEST(JsonWebToken, VerifiesAPublishedHs256Token)
{
    std::string const token = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9"
                              ".eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ"
                              ".SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";
    // The payload comes back as its JSON text, not parsed. It has no "exp" claim, so a token
    // without an expiry passes verification.
    EXPECT_EQ(JsonWebToken::Decode(token, "your-256-bit-secret", true), R"({"sub":"1234567890","name":"John Doe","iat":1516239022})");
    EXPECT_THROW(JsonWebToken::Decode(token, "another-secret", true), SignatureVerificationException);
    EXPECT_NO_THROW(JsonWebToken::Decode(token, "another-secret", false)) << "without verification the key does not matter";
}

TEST(JsonWebToken, EncodesAndVerifiesWithEachAlgorithm)
{
    nlohmann::json const payload { { "sub", "42" }, { "exp", SecondsFromNow(3600) } };
    for (auto const algorithm : { JwtHashAlgorithm::HS256, JwtHashAlgorithm::HS384, JwtHashAlgorithm::HS512 }) {
        // Decode is not told the algorithm and has to take it from the header that Encode wrote.
        auto const token = JsonWebToken::Encode(payload, "key", algorithm);
        EXPECT_EQ(JsonWebToken::DecodeToObject(token, "key", true), payload);
        try {
            JsonWebToken::Decode(token, "other", true);
            ADD_FAILURE() << "accepted a wrong key";
        } catch (SignatureVerificationException const& e) {
            EXPECT_THAT(e.what(), StartsWith("Invalid signature. Expected "));
            EXPECT_THAT(e.what(), HasSubstr(" got "));
        }
    }
}

TEST(JsonWebToken, VerificationChecksTheExpiry)
{
    struct Case {
        nlohmann::json payload;
        char const* message;
    };
    // The tokens are signed with the right key, so the signature passes and the expiry check is
    // what fails. The exception type is the one a wrong signature gives, so a caller can tell them
    // apart by the message alone.
    for (auto const& c : { Case { { { "exp", SecondsFromNow(-1) } }, "Token has expired." },
             Case { { { "exp", "soon" } }, "Claim 'exp' must be an integer." },
             Case { { { "exp", 1.5 } }, "Claim 'exp' must be an integer." } }) {
        auto const token = JsonWebToken::Encode(c.payload, "key", JwtHashAlgorithm::HS256);
        try {
            JsonWebToken::Decode(token, "key", true);
            ADD_FAILURE() << c.payload.dump();
        } catch (SignatureVerificationException const& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonWebToken, RejectsTokensWithoutThreePartsOrWithABadHeader)
{
    // These split into one, one, two and four parts.
    for (std::string const token : { "", "abc", "a.b", "a.b.c.d" }) {
        try {
            JsonWebToken::Decode(token, "", false);
            ADD_FAILURE() << token;
        } catch (std::invalid_argument const& e) {
            EXPECT_STREQ(e.what(), "Token must consist from 3 delimited by dot parts");
        }
    }
    // The encoding of "{}", used below both as a payload and as a header.
    auto const body = JsonWebToken::Base64UrlEncode({ '{', '}' });
    // This header is valid JSON but an array, and the next one is not JSON at all. Both are
    // refused even with verification off.
    EXPECT_ANY_THROW(JsonWebToken::Decode(JsonWebToken::Base64UrlEncode({ '[', '1', ']' }) + "." + body + ".", "", false));
    EXPECT_ANY_THROW(JsonWebToken::Decode("bm90IGpzb24." + body + ".", "", false));
    // The trailing dot gives an empty third part, which still counts. With verification off, a
    // header that names no algorithm is accepted.
    EXPECT_EQ(JsonWebToken::Decode(body + "." + body + ".", "", false), "{}");
}

TEST(JsonWebToken, AlgorithmNamesOutsideTheTableAreRefused)
{
    EXPECT_EQ(JsonWebToken::GetHashAlgorithm("HS384"), JwtHashAlgorithm::HS384);
    // The lookup is case-sensitive, so "hs256" fails although HS256 is supported, and "none" does
    // not pass as a choice to leave the token unsigned.
    for (char const* name : { "none", "RS256", "hs256", "" }) {
        try {
            JsonWebToken::GetHashAlgorithm(name);
            ADD_FAILURE() << name;
        } catch (std::exception const& e) {
            EXPECT_STREQ(e.what(), "Algorithm not supported.");
        }
    }
}

TEST(JsonWebToken, Base64UrlDecodePadsByLengthAndRefusesOneModuloFour)
{
    // Eight characters need no padding, the six of the next input need two "=" and the seven after
    // that need one.
    EXPECT_EQ(JsonWebToken::Base64UrlDecode("Zm9vYmFy"), (JsonWebToken::Bytes { 'f', 'o', 'o', 'b', 'a', 'r' }));
    EXPECT_EQ(JsonWebToken::Base64UrlDecode("Zm9vYg"), (JsonWebToken::Bytes { 'f', 'o', 'o', 'b' }));
    EXPECT_EQ(JsonWebToken::Base64UrlDecode("Zm9vYmE"), (JsonWebToken::Bytes { 'f', 'o', 'o', 'b', 'a' }));
    // In this alphabet "-" is 62 and "_" is 63, so the bits 111110 111111 111110 111111 regroup
    // into fb ff bf.
    EXPECT_EQ(JsonWebToken::Base64UrlDecode("-_-_"), (JsonWebToken::Bytes { 0xfb, 0xff, 0xbf }));
    try {
        // Four of the five characters give three bytes; the last holds six bits, too few for
        // another byte, so no padding can complete it.
        JsonWebToken::Base64UrlDecode("Zm9vY");
        FAIL() << "decoded a length of 1 modulo 4";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "Illegal base64url string!");
    }
}
