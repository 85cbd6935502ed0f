// Tests of the one local sign-out shared by the session handler and the profile's logout.
#include "api/GoogleAccountPrefsStore.h"
#include "api/LocalSignOut.h"

#include "core/PlayerPrefsKey.h"
#include "core/SecurePlayerPrefs.h"
#include "core/TempFolder.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/IGoogleSignIn.h"

#include <gtest/gtest.h>

using Data::PlayerPrefsKey;

namespace {

// Signs out once per provider against real preferences in a temporary folder and checks what is
// left on disk. This double counts the SignOut and Disconnect calls, while its sign-in methods
// return an empty user just to satisfy the interface. Each case fills secure and plain entries,
// signs out, then opens the same folder with fresh objects, so the checks see what was saved and
// not what is held in memory.
struct CountingGoogle final : Platform::Services::IGoogleSignIn {
    int signOuts = 0, disconnects = 0;
    std::optional<Platform::Services::GoogleSignInConfiguration> configuration;
    std::optional<Platform::Services::GoogleSignInConfiguration> const& Configuration() const override { return configuration; }
    void SetConfiguration(Platform::Services::GoogleSignInConfiguration value) override { configuration = std::move(value); }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignIn() override { co_return Platform::Services::GoogleSignInUser {}; }
    Platform::Async::Task<Platform::Services::GoogleSignInUser> SignInSilently() override
    {
        co_return Platform::Services::GoogleSignInUser {};
    }
    void SignOut() override { ++signOuts; }
    void Disconnect() override { ++disconnects; }
};

} // namespace

TEST(LocalSignOut, ForgetsEveryEntryButTheOnboardingVersionAndSavesAtOnce)
{
    struct Case {
        char const* provider;
        std::optional<std::string> trainingVersion;
        int googleSignOuts;
    };
    // The last number is the expected count of Google calls: one when the stored provider is
    // Google, zero for the others.
    Case const cases[] = {
        { "Velmira", "3", 0 }, { "Google", "3", 1 }, { "Apple", "", 0 }, // an empty version is still one the player has seen
        { "Velmira", std::nullopt, 0 }, // none before: none after, not an empty one
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.provider) + " " + c.trainingVersion.value_or("(none)"));
        // Folder, stores and counter are made anew for each case, so no entry or count carries
        // over to the next.
        TempFolder folder;
        Platform::Engine::PlayerPrefs store(folder / "prefs");
        Data::SecurePlayerPrefs prefs(store, "sign-out-phrase");
        Data::GoogleAccountPrefsStore googleAccount(prefs);
        CountingGoogle google;
        prefs.SetString(PlayerPrefsKey::AccessToken, "access");
        prefs.SetString(PlayerPrefsKey::RefreshToken, "refresh");
        prefs.SetString(PlayerPrefsKey::TokenProvider, c.provider);
        googleAccount.Save("player@example.com");
        store.SetInt(PlayerPrefsKey::LanguageId, 1);
        store.SetString("ETAG_heroes", "\"v1\"");
        // An absent version must leave the key unwritten, whereas "" writes the key with an empty
        // value. The two cases differ only in HasKey.
        if (c.trainingVersion)
            store.SetString(PlayerPrefsKey::TrainingVersion, *c.trainingVersion);

        // The test never saves the preferences itself, so the reread below finds the new state
        // only if SignOut wrote it out.
        Data::LocalSignOut(prefs, store, google).SignOut();

        EXPECT_EQ(google.signOuts, c.googleSignOuts);
        // The same expected number serves both counters, because a Google sign-out also
        // disconnects the account exactly once.
        EXPECT_EQ(google.disconnects, c.googleSignOuts);
        Platform::Engine::PlayerPrefs reread(folder / "prefs"); // what a client killed now would find
        // The phrase must equal the one used for writing, so that a missing entry means it was
        // removed and not that it was looked up differently.
        Data::SecurePlayerPrefs secureReread(reread, "sign-out-phrase");
        for (auto const* key : { PlayerPrefsKey::AccessToken, PlayerPrefsKey::RefreshToken, PlayerPrefsKey::TokenProvider })
            EXPECT_FALSE(secureReread.HasKey(key)) << key;
        EXPECT_FALSE(Data::GoogleAccountPrefsStore(secureReread).Load().has_value());
        EXPECT_FALSE(reread.HasKey(PlayerPrefsKey::LanguageId));
        EXPECT_FALSE(reread.HasKey("ETAG_heroes"));
        // For "Apple" the key must exist and hold "", while for the case without a version it must
        // not exist at all. Comparing the text alone would not show that difference.
        EXPECT_EQ(reread.HasKey(PlayerPrefsKey::TrainingVersion), c.trainingVersion.has_value());
        if (c.trainingVersion) {
            EXPECT_EQ(reread.GetString(PlayerPrefsKey::TrainingVersion), *c.trainingVersion);
        }
    }
}
