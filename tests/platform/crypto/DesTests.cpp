// DES-CBC with PKCS#7: the FIPS 81 example, padding, damaged data and a missing legacy module.
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/LibraryContext.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Platform::Crypto;

namespace {
// Encrypts and decrypts with one fixed key and IV, so ciphertexts are repeatable and can be
// compared or damaged at a known place. Later checks cover sizes the cipher must refuse and a
// library context that cannot load its DES provider.
Bytes const key { 0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef };
Bytes const iv { 0x12, 0x34, 0x56, 0x78, 0x90, 0xab, 0xcd, 0xef };
} // namespace

TEST(DesCbc, EncryptsTheFips81ExampleAndAddsAPaddingBlock)
{
    // The text is 24 bytes, already three whole blocks, so padding adds a fourth: 32 bytes, or 64
    // hex digits.
    auto const cipher = DesCbcEncrypt(key, iv, AsBytes("Now is the time for all "));
    EXPECT_EQ(ToHex(cipher), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f662c16a27e4fcf277");
    EXPECT_EQ(ToString(DesCbcDecrypt(key, iv, cipher)), "Now is the time for all ");
}

TEST(DesCbc, PadsEveryLengthToWholeBlocksAndRoundTrips)
{
    for (std::size_t length : { 0u, 1u, 7u, 8u, 9u, 100u }) {
        Bytes const plain(length, 0x5a);
        auto const cipher = DesCbcEncrypt(key, iv, plain);
        // Padding is at least one byte, so 7 gives 8, 8 gives 16 and 100 gives 104.
        EXPECT_EQ(cipher.size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(DesCbcDecrypt(key, iv, cipher), plain) << length;
    }
}

TEST(DesCbc, RejectsDamagedOrPartialCiphertext)
{
    auto cipher = DesCbcEncrypt(key, iv, AsBytes("Now is the time for all "));
    // The last block holds nothing but padding, so changing its ciphertext garbles the padding,
    // which is checked only in the final step.
    cipher.back() ^= 0x01;
    try {
        DesCbcDecrypt(key, iv, cipher);
        FAIL() << "expected bad padding";
    } catch (CryptoError const& e) {
        EXPECT_NE(e.Step().find("final"), std::string::npos) << e.what();
    }
    EXPECT_THROW(DesCbcDecrypt(key, iv, Bytes(7, 0)), CryptoError);
    // Even an empty plaintext encrypts to one block, so an empty ciphertext is never valid.
    EXPECT_THROW(DesCbcDecrypt(key, iv, Bytes {}), CryptoError);
    EXPECT_THROW(DesCbcEncrypt(Bytes(7, 0), iv, {}), CryptoError);
}

TEST(DesCbc, AMissingLegacyModuleFailsWithAClearError)
{
    auto const empty = std::filesystem::temp_directory_path() / "runeholm-no-openssl-modules";
    std::filesystem::create_directories(empty);
    // Points the context at a directory without modules, so the legacy provider that DES needs
    // cannot be found there.
    LibraryContext context(empty.string());
    try {
        context.DesCbc();
        FAIL() << "expected the legacy provider to be missing";
    } catch (CryptoError const& e) {
        EXPECT_EQ(e.Step(), "load DES-CBC");
        EXPECT_NE(std::string(e.what()).find("legacy provider"), std::string::npos) << e.what();
    }
    // Uses the same context again: the first failure must not leave it looking loaded.
    EXPECT_THROW(context.DesCbc(), CryptoError) << "the failure is remembered, not retried half-way";
}
