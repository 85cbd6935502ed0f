// ServerSelection: the configured game server, or the embedded realm when none is configured.
#pragma once

#include "core/DeploymentSettings.h"
#include "platform/services/EmbeddedRealm.h"

#include <filesystem>
#include <memory>

namespace Runeholm::App {

class ServerSelection {
public:
    // With no API base URL configured: starts `runeholm-realm` with its database in `dataFolder`,
    // and sets the API base URL to its address and, unless configured, the identity base URL to
    // that address + "/identity". Returns the realm (keep it while the client runs; dropping it
    // stops the realm), or nothing when a server is configured. Raises EmbeddedRealmError.
    static std::unique_ptr<Platform::Services::EmbeddedRealm> Apply(
        Data::DeploymentSettings& settings, std::filesystem::path const& dataFolder);
};

} // namespace Runeholm::App
