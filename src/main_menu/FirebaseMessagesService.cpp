// FirebaseMessagesService: the dependency check and the two logging handlers.
#include "main_menu/FirebaseMessagesService.h"

#include "core/CustomLogger.h"
#include "main_menu/FirebaseConfigurationException.h"

namespace Runeholm::UI::MainMenu {

using LoggerUtils::CustomLogger;
using Platform::Services::FirebaseDependencyStatus;

// Waits for the dependency check and, only if the status is Available, keeps the app and auth
// pointers and subscribes two handlers that write to the log. A check that throws becomes
// FirebaseConfigurationException, while any other status is logged and the task ends normally with
// the pointers left unset.
Platform::Async::Task<void> FirebaseMessagesService::Configure()
{
    // This start value is not read later: either the check replaces it, or failure is set and the
    // method throws.
    FirebaseDependencyStatus status = FirebaseDependencyStatus::UnavailableOther;
    std::exception_ptr failure;
    try {
        status = co_await _firebase.CheckAndFixDependenciesAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw FirebaseConfigurationException(failure);

    if (status != FirebaseDependencyStatus::Available) {
        CustomLogger::LogError(
            std::string("Could not resolve all Firebase dependencies: ") + Platform::Services::FirebaseDependencyStatusName(status));
        co_return;
    }
    _firebaseAppInstance = &_firebase;
    _firebaseAuthInstance = &_firebase.DefaultAuth();
    auto& messaging = _firebase.Messaging();
    // Neither handler captures anything, so they do not depend on this object's lifetime.
    messaging.OnTokenReceived([](std::string const&) {
        CustomLogger::Log("Received a push registration token"); // the token stays out of the log
    });
    messaging.OnMessageReceived(
        [](Platform::Services::FirebaseMessage const& message) { CustomLogger::Log("Received a new fcm message from: " + message.From); });
}

} // namespace Runeholm::UI::MainMenu
