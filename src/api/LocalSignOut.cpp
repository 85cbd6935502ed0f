// LocalSignOut: Google first, then the store emptied but for the onboarding version, then saved.
#include "api/LocalSignOut.h"

#include "core/CustomLogger.h"
#include "core/PlayerPrefsKey.h"
#include "core/SignInProvider.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/IGoogleSignIn.h"

#include <exception>
#include <optional>
#include <string>

namespace Data {

using LoggerUtils::CustomLogger;

void LocalSignOut::SignOut()
{
    // Read before the store is emptied: the provider lives there too.
    if (_playerPrefs.GetString(PlayerPrefsKey::TokenProvider) == SignInProvider::Google) {
        _googleSignIn.SignOut();
        _googleSignIn.Disconnect();
    }
    std::optional<std::string> trainingVersion;
    if (_enginePrefs.HasKey(PlayerPrefsKey::TrainingVersion))
        trainingVersion = _enginePrefs.GetString(PlayerPrefsKey::TrainingVersion);
    _playerPrefs.DeleteAll();
    _enginePrefs.DeleteAll();
    // Only an onboarding version that was there: an empty one would read differently from none.
    if (trainingVersion)
        _enginePrefs.SetString(PlayerPrefsKey::TrainingVersion, *trainingVersion);
    try {
        _enginePrefs.Save();
    } catch (std::exception const& error) {
        // The store is empty in memory either way; the engine saves again at exit.
        CustomLogger::LogWarning(std::string("Saving the signed-out preferences failed: ") + error.what());
    }
}

} // namespace Data
