// DesktopFirebase: the unavailable check and the local reading of a Google ID token.
#include "platform/services/DesktopFirebase.h"

#include "platform/crypto/Base64.h"

#include <nlohmann/json.hpp>

namespace Platform::Services {

// Answers Firebase calls on a desktop without contacting any service. The dependency check gives a
// fixed answer, and signing in cuts the payload out of the ID token, decodes it as JSON and turns
// its claims into a user. Token problems come out as FirebaseError, with the failing step and its
// cause.
char const* FirebaseDependencyStatusName(FirebaseDependencyStatus status)
{
    switch (status) {
    case FirebaseDependencyStatus::Available:
        return "Available";
    case FirebaseDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case FirebaseDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case FirebaseDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case FirebaseDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case FirebaseDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case FirebaseDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case FirebaseDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached when status holds a value outside the listed enumerators, for example after a cast
    // from an integer.
    return "UnavailableOther";
}

Async::Task<FirebaseDependencyStatus> DesktopFirebase::CheckAndFixDependenciesAsync()
{
    co_return FirebaseDependencyStatus::UnavailableMissing;
}

Async::Task<FirebaseUser> DesktopFirebase::SignInWithGoogleIdToken(std::string idToken)
{
    std::size_t const first = idToken.find('.');
    // Without a first dot the search is skipped, because npos + 1 wraps to 0. One test of second
    // then covers both missing dots.
    std::size_t const second = first == std::string::npos ? first : idToken.find('.', first + 1);
    if (second == std::string::npos)
        throw FirebaseError("sign in with a Google credential", "the ID token is not a JWT");
    nlohmann::json payload;
    try {
        // For "aa.bbbb.cc" the dots are at 2 and 7, so this takes 4 characters from 3: "bbbb".
        auto const bytes = Crypto::Base64UrlDecode(std::string_view(idToken).substr(first + 1, second - first - 1));
        payload = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (std::exception const& error) {
        throw FirebaseError("sign in with a Google credential", std::string("unreadable ID token: ") + error.what());
    }
    // The object test comes first, since valid JSON may also be an array or a number.
    if (!payload.is_object() || !payload.contains("sub") || !payload["sub"].is_string())
        throw FirebaseError("sign in with a Google credential", "the ID token names no subject");
    FirebaseUser user;
    user.UserId = payload["sub"].get<std::string>();
    // The e-mail is optional: a missing or non-string claim leaves Email as it was constructed.
    if (payload.contains("email") && payload["email"].is_string())
        user.Email = payload["email"].get<std::string>();
    co_return user;
}

} // namespace Platform::Services
