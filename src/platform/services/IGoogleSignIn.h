// IGoogleSignIn: Google sign-in as the game uses it (interactive and silent).
#pragma once

#include "platform/async/Task.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Platform::Services {

enum class GoogleSignInStatusCode : int {
    SuccessCache = -1,
    Success = 0,
    ApiNotConnected = 1,
    Canceled = 2,
    Interrupted = 3,
    InvalidAccount = 4,
    Timeout = 5,
    DeveloperError = 6,
    InternalError = 7,
    NetworkError = 8,
    Error = 9,
};

class GoogleSignInException : public std::runtime_error {
public:
    GoogleSignInException(GoogleSignInStatusCode status, std::string const& message)
        : std::runtime_error("Google sign-in: " + message)
        , _status(status)
    {
    }

    GoogleSignInStatusCode Status() const noexcept { return _status; }

private:
    GoogleSignInStatusCode _status;
};

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool UseGameSignIn = false;
    bool RequestEmail = false;
    bool RequestIdToken = false;
};

struct GoogleSignInUser {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    // The ID token the game server accepts as a "Google" bearer token. Never log it.
    std::string IdToken;
};

// Main thread only; the tasks resume on the main thread. Failures raise GoogleSignInException.
class IGoogleSignIn {
public:
    virtual ~IGoogleSignIn() = default;

    virtual std::optional<GoogleSignInConfiguration> const& Configuration() const = 0;
    virtual void SetConfiguration(GoogleSignInConfiguration configuration) = 0;
    // Shows the account chooser.
    virtual Async::Task<GoogleSignInUser> SignIn() = 0;
    // Renews the remembered account without asking the player.
    virtual Async::Task<GoogleSignInUser> SignInSilently() = 0;
    virtual void SignOut() = 0;
    // Forgets the remembered account.
    virtual void Disconnect() = 0;
};

} // namespace Platform::Services
