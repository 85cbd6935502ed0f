// Base64 and Base64url: the RFC 4648 vectors, the URL alphabet and strict rejection of bad text.
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

#include <gtest/gtest.h>

using namespace Platform::Crypto;

// Checks both alphabets in each direction against fixed texts, then feeds the decoders malformed
// input and finally round-trips raw bytes. The standard decoder insists on exact padding, while
// the URL decoder takes text with or without it. Failures surface as CryptoError, whose Step names
// the operation that failed.
TEST(Base64, EncodesAndDecodesTheRfcVectors)
{
    struct Case {
        char const* plain;
        char const* standard;
        char const* url;
    };
    for (auto const& c : { Case { "", "", "" }, Case { "f", "Zg==", "Zg" }, Case { "fo", "Zm8=", "Zm8" }, Case { "foo", "Zm9v", "Zm9v" },
             Case { "foob", "Zm9vYg==", "Zm9vYg" }, Case { "fooba", "Zm9vYmE=", "Zm9vYmE" }, Case { "foobar", "Zm9vYmFy", "Zm9vYmFy" } }) {
        EXPECT_EQ(Base64Encode(AsBytes(c.plain)), c.standard);
        EXPECT_EQ(ToString(Base64Decode(c.standard)), c.plain);
        EXPECT_EQ(Base64UrlEncode(AsBytes(c.plain)), c.url);
        EXPECT_EQ(ToString(Base64UrlDecode(c.url)), c.plain);
        EXPECT_EQ(ToString(Base64UrlDecode(c.standard)), c.plain) << "padded url text is accepted too";
    }
}

TEST(Base64, UrlAlphabetReplacesPlusAndSlash)
{
    // The bits split into the six-bit values 62, 63, 62, 63, which are exactly the two positions
    // where the alphabets differ.
    Bytes const bytes { 0xfb, 0xff, 0xbf };
    EXPECT_EQ(Base64Encode(bytes), "+/+/");
    EXPECT_EQ(Base64UrlEncode(bytes), "-_-_");
    EXPECT_EQ(Base64UrlDecode("-_-_"), bytes);
    EXPECT_THROW(Base64UrlDecode("+/+/"), CryptoError);
    EXPECT_THROW(Base64Decode("-_-_"), CryptoError);
}

TEST(Base64, RejectsMalformedStandardText)
{
    // Covers missing or short padding, data after padding, foreign characters and blanks. In
    // "Zh==" the last letter is 33, binary 100001, so its four unused low bits are not zero, and a
    // strict decoder must refuse it.
    for (char const* bad : { "Zg", "Zg=", "Zm9vY", "Z===", "Zg==Zg==", "Zm9v!A==", "Zh==", "Zm9 v" }) {
        EXPECT_THROW(Base64Decode(bad), CryptoError) << bad;
    }
}

TEST(Base64, RejectsUrlTextOfLengthOneModuloFour)
{
    try {
        // Five characters leave one over after a group of four; its six bits cannot fill a byte.
        Base64UrlDecode("Zm9vY");
        FAIL() << "expected a failure";
    } catch (CryptoError const& e) {
        EXPECT_EQ(e.Step(), "Base64url decode");
    }
    EXPECT_THROW(Base64UrlDecode("Zm8=="), CryptoError);
}

TEST(Base64, RoundTripsEveryByteValue)
{
    Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    // The remainders modulo 3 are 2, 0 and 1, so each padding shape occurs, and the longest run
    // includes byte 255.
    for (std::size_t length : { 254u, 255u, 256u }) {
        Bytes const part(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
        EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(part)), part);
    }
}
