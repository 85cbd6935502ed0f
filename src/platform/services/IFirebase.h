// IFirebase: the parts of the Firebase platform the game uses: the dependency check, sign-in
// with a Google credential, and push messages.
#pragma once

#include "platform/async/Task.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace Platform::Services {

// In the platform's order; Available is the first.
enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

char const* FirebaseDependencyStatusName(FirebaseDependencyStatus status);

struct FirebaseUser {
    std::string UserId;
    std::string Email;
};

struct FirebaseMessage {
    std::string From;
    std::string Body;
};

class FirebaseError : public std::runtime_error {
public:
    FirebaseError(std::string const& step, std::string const& cause)
        : std::runtime_error("Firebase: " + step + ": " + cause)
    {
    }
};

class IFirebaseAuth {
public:
    virtual ~IFirebaseAuth() = default;
    // Raises FirebaseError when the credential is refused.
    virtual Async::Task<FirebaseUser> SignInWithGoogleIdToken(std::string idToken) = 0;
};

// Handlers run on the main thread.
class IFirebaseMessaging {
public:
    virtual ~IFirebaseMessaging() = default;
    virtual void OnTokenReceived(std::function<void(std::string const& token)> handler) = 0;
    virtual void OnMessageReceived(std::function<void(FirebaseMessage const& message)> handler) = 0;
};

class IFirebase {
public:
    virtual ~IFirebase() = default;
    virtual Async::Task<FirebaseDependencyStatus> CheckAndFixDependenciesAsync() = 0;
    virtual IFirebaseAuth& DefaultAuth() = 0;
    virtual IFirebaseMessaging& Messaging() = 0;
};

} // namespace Platform::Services
