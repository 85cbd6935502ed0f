// ServerSelection: deciding between the configured server and the embedded realm.
#include "app/ServerSelection.h"

namespace Runeholm::App {

using Data::DeploymentSettings;

std::unique_ptr<Platform::Services::EmbeddedRealm> ServerSelection::Apply(
    DeploymentSettings& settings, std::filesystem::path const& dataFolder)
{
    // A configured address ends the call before anything is looked up or changed, so an empty
    // identity address stays empty.
    if (!settings.Get(DeploymentSettings::API_BASE_URL).empty())
        return nullptr;
    std::string const program = Platform::Services::EmbeddedRealm::LocateProgram();
    if (program.empty())
        throw Platform::Services::EmbeddedRealmError(
            "find runeholm-realm", "no server is configured and the embedded realm is not installed");
    auto realm = std::make_unique<Platform::Services::EmbeddedRealm>(program, dataFolder / "realm.db");
    // Written only once the realm object exists, so a throw above leaves the settings untouched.
    // After this a second call would return null, since the address is no longer empty.
    settings.Set(DeploymentSettings::API_BASE_URL, realm->Url());
    if (settings.Get(DeploymentSettings::OAUTH_API_BASE_URL).empty())
        settings.Set(DeploymentSettings::OAUTH_API_BASE_URL, realm->Url() + "/identity");
    return realm;
}

} // namespace Runeholm::App
