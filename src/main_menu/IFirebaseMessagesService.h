// IFirebaseMessagesService: the push-messaging service (its configuration is IConfiguratorService).
#pragma once

namespace Runeholm::UI::MainMenu {

class IFirebaseMessagesService {
public:
    virtual ~IFirebaseMessagesService() = default;
};

} // namespace Runeholm::UI::MainMenu
