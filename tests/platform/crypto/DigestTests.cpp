// Digests, HMACs and PBKDF2 against published test vectors.
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Kdf.h"

#include <gtest/gtest.h>

using namespace Platform::Crypto;

// Hashes short fixed inputs and compares the hex text, so each check covers the algorithm and
// ToHex together. The digests and HMACs take bytes alone, while the PBKDF2 functions also take an
// iteration count and an output length in bytes.
TEST(Digest, Md5AndSha256MatchKnownVectors)
{
    EXPECT_EQ(ToHex(Md5(AsBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Md5(AsBytes("abc")), HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Sha256(AsBytes(""))), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Digest, HmacMatchesRfc4231CaseTwo)
{
    // The key is shorter than the hash block, so HMAC fills it up with zeros.
    auto const key = AsBytes("Jefe");
    auto const data = AsBytes("what do ya want for nothing?");
    EXPECT_EQ(ToHex(HmacSha256(key, data)), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(
        ToHex(HmacSha384(key, data)), "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649");
    EXPECT_EQ(ToHex(HmacSha512(key, data)),
        "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
        "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737");
}

TEST(Digest, HmacAcceptsAnEmptyKey)
{
    // Zero-filling makes an empty key valid too, so neither empty argument may be treated as an
    // error.
    EXPECT_EQ(ToHex(HmacSha256({}, {})), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Pbkdf2, MatchesRfc6070AndSha256Vectors)
{
    auto const password = AsBytes("password");
    auto const salt = AsBytes("salt");
    // Asking for 20 bytes yields 40 hex digits, exactly one SHA-1 output; the next check changes
    // only the iteration count.
    EXPECT_EQ(ToHex(Pbkdf2HmacSha1(password, salt, 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
    EXPECT_EQ(ToHex(Pbkdf2HmacSha1(password, salt, 4096, 20)), "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633");
    EXPECT_EQ(ToHex(Pbkdf2HmacSha256(password, salt, 4096, 32)), "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43");
}

TEST(Pbkdf2, DerivesFromAnEightByteSaltAndAnEmptyPassword)
{
    Bytes const salt { 1, 2, 3, 4, 5, 6, 7, 8 };
    // Eight bytes are fewer than one SHA-1 output of 20, so the derived block is cut to its first
    // eight.
    EXPECT_EQ(ToHex(Pbkdf2HmacSha1({}, salt, 1000, 8)), "3b8f820343b4b0d4");
}
