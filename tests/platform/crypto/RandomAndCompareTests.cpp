// Secure random bytes and constant-time comparison.
#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/Random.h"

#include <gtest/gtest.h>

using namespace Platform::Crypto;

// Checks that random byte strings have the requested length and differ between calls, and that
// byte comparison looks at both content and length.
TEST(RandomBytes, GivesTheAskedLengthAndFreshBytesEachTime)
{
    auto const a = RandomBytes(32);
    auto const b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(RandomBytes(0).empty());
}

TEST(ConstantTimeEquals, ComparesContentsAndLengths)
{
    Bytes const abc { 1, 2, 3 };
    struct Case {
        Bytes other;
        bool equal;
    };
    // The unequal cases differ in the last byte, in the first byte, or only in length, being
    // shorter or longer than abc.
    for (auto const& c : { Case { { 1, 2, 3 }, true }, Case { { 1, 2, 4 }, false }, Case { { 0, 2, 3 }, false }, Case { { 1, 2 }, false },
             Case { { 1, 2, 3, 4 }, false } }) {
        EXPECT_EQ(ConstantTimeEquals(abc, c.other), c.equal);
    }
    EXPECT_TRUE(ConstantTimeEquals({}, {}));
}
