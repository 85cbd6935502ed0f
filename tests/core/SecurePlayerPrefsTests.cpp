// The secure store: hashed keys, encrypted values, default semantics and what survives a reload.
#include "core/DESEncryption.h"
#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/PlayerPrefs.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace Data;

namespace {
// Drives the secure store from both ends: values go in and out through the encrypting wrapper,
// while the plain store underneath shows what was really written. The fixture builds both over a
// temporary folder, so each test starts with no entries. Tests that need to tamper with a value,
// reload the file or try another pass phrase build a further wrapper over the same data.
constexpr char const* passPhrase = "Wm8nYj8HrFd3KyOi2SrF";
}

class SecurePlayerPrefsTest : public ::testing::Test {
protected:
    // Member order matters: the store opens a path inside the folder and the wrapper is built on
    // the store, so they are constructed in that order and the folder is removed last.
    TempFolder folder;
    Platform::Engine::PlayerPrefs store { folder / "prefs" };
    SecurePlayerPrefs prefs { store, passPhrase };
};

TEST_F(SecurePlayerPrefsTest, StoresUpperHexMd5KeysAndNoPlainText)
{
    prefs.SetString(PlayerPrefsKey::AccessToken, "eyJ.secret.token");
    prefs.SetString(PlayerPrefsKey::RefreshToken, "refresh-me");
    EXPECT_EQ(SecurePlayerPrefs::HashKey("ID"), "B718ADEC73E04CE3EC720DD11A06A308");
    EXPECT_TRUE(store.HasKey("B718ADEC73E04CE3EC720DD11A06A308"));
    EXPECT_TRUE(store.HasKey("12B3BB790C939BF3259090030D43BE62"));
    EXPECT_FALSE(store.HasKey("ID"));
    auto const stored = store.GetString("B718ADEC73E04CE3EC720DD11A06A308");
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::AccessToken), "eyJ.secret.token");
    prefs.SetString(PlayerPrefsKey::AccessToken, "eyJ.secret.token");
    // Writing the same text twice must give different stored text, or equal values could be
    // spotted by comparing entries.
    EXPECT_NE(store.GetString("B718ADEC73E04CE3EC720DD11A06A308"), stored) << "a fresh IV per write";
}

TEST_F(SecurePlayerPrefsTest, DefaultsApplyOnlyToAbsentKeys)
{
    prefs.SetString("present", "value");
    // An empty string is a stored value like any other: the key counts as present, so the fallback
    // must not replace it.
    prefs.SetString("empty", "");
    struct Case {
        char const* key;
        std::string plain;
        std::string withDefault;
        bool has;
    };
    for (auto const& c :
        { Case { "present", "value", "value", true }, Case { "empty", "", "", true }, Case { "absent", "", "fallback", false } }) {
        EXPECT_EQ(prefs.GetString(c.key), c.plain) << c.key;
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), c.withDefault) << c.key;
        EXPECT_EQ(prefs.HasKey(c.key), c.has) << c.key;
    }
}

TEST_F(SecurePlayerPrefsTest, AnUndecryptableValueReadsEmptyWhileTheKeyStaysPresent)
{
    // The IV bytes count up from 9 on every run, so the damaged text below is the same each time
    // and the outcome does not hang on chance.
    auto fixedIv
        = std::make_shared<DESEncryption>([](std::span<std::uint8_t> out) { std::iota(out.begin(), out.end(), std::uint8_t { 9 }); });
    SecurePlayerPrefs deterministic(store, passPhrase, fixedIv);
    deterministic.SetString(PlayerPrefsKey::AccessToken, "eyJ.token");
    auto const key = SecurePlayerPrefs::HashKey(PlayerPrefsKey::AccessToken);
    auto bytes = Platform::Crypto::Base64Decode(store.GetString(key));
    // Flipping the lowest bit of the last byte keeps the length and the Base64 form valid, so the
    // failure comes from decryption.
    bytes.back() ^= 0x01;
    store.SetString(key, Platform::Crypto::Base64Encode(bytes));

    EXPECT_TRUE(deterministic.HasKey(PlayerPrefsKey::AccessToken));
    EXPECT_EQ(deterministic.GetString(PlayerPrefsKey::AccessToken), "");
    EXPECT_EQ(deterministic.GetString(PlayerPrefsKey::AccessToken, "fallback"), "") << "present, so no default";
}

TEST_F(SecurePlayerPrefsTest, DeleteRemovesOneEntryAndDeleteAllEverything)
{
    prefs.SetString(PlayerPrefsKey::AccessToken, "a");
    prefs.SetString(PlayerPrefsKey::TokenProvider, "Velmira");
    // These two go straight into the plain store under unhashed keys, to show that DeleteAll
    // clears the whole store and not just the encrypted entries.
    store.SetInt(PlayerPrefsKey::LanguageId, 1);
    store.SetString(PlayerPrefsKey::TrainingVersion, "3");

    prefs.DeleteString(PlayerPrefsKey::AccessToken);
    EXPECT_FALSE(prefs.HasKey(PlayerPrefsKey::AccessToken));
    EXPECT_EQ(prefs.GetString(PlayerPrefsKey::TokenProvider), "Velmira");
    EXPECT_NO_THROW(prefs.DeleteString("never stored"));

    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey(PlayerPrefsKey::TokenProvider));
    EXPECT_FALSE(store.HasKey(PlayerPrefsKey::LanguageId));
    EXPECT_FALSE(store.HasKey(PlayerPrefsKey::TrainingVersion));
}

TEST_F(SecurePlayerPrefsTest, ValuesSurviveASaveAndOnlyTheSamePassPhraseReadsThem)
{
    prefs.SetString(PlayerPrefsKey::RefreshToken, "long-lived");
    // The second store is built from the same path, so the entry has to be on disk first.
    store.Save();
    Platform::Engine::PlayerPrefs reloaded(folder / "prefs");
    EXPECT_EQ(SecurePlayerPrefs(reloaded, passPhrase).GetString(PlayerPrefsKey::RefreshToken), "long-lived");
    SecurePlayerPrefs other(reloaded, "a different pass phrase");
    // HashKey takes no pass phrase, so another one still finds the entry; only the value is
    // unreadable to it.
    EXPECT_TRUE(other.HasKey(PlayerPrefsKey::RefreshToken));
    EXPECT_NE(other.GetString(PlayerPrefsKey::RefreshToken), "long-lived");
}
