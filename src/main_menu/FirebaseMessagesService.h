// FirebaseMessagesService: prepares push messages and writes what arrives to the log.
#pragma once

#include "main_menu/IConfiguratorService.h"
#include "main_menu/IFirebaseMessagesService.h"
#include "platform/services/IFirebase.h"

namespace Runeholm::UI::MainMenu {

// Where Firebase is unavailable (this desktop) Configure logs one line and push messages stay off;
// start-up goes on either way. The subscriptions last for the whole run.
class FirebaseMessagesService final : public IFirebaseMessagesService, public IConfiguratorService {
public:
    explicit FirebaseMessagesService(Platform::Services::IFirebase& firebase)
        : _firebase(firebase)
    {
    }

    // Raises FirebaseConfigurationException when the dependency check itself fails.
    Platform::Async::Task<void> Configure() override;

private:
    Platform::Services::IFirebase& _firebase;
    Platform::Services::IFirebase* _firebaseAppInstance = nullptr;
    Platform::Services::IFirebaseAuth* _firebaseAuthInstance = nullptr;
};

} // namespace Runeholm::UI::MainMenu
