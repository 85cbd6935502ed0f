// Constants, read from the deployment settings.
#include "core/Constants.h"

#include "core/DeploymentSettings.h"

namespace Data {

// Each getter returns a reference into the process-wide settings, so the first call loads them and
// may throw SettingsError, while a later Set() shows through the reference.
std::string const& Constants::GoogleWebClientId()
{
    return DeploymentSettings::Current().Get(DeploymentSettings::GOOGLE_WEB_CLIENT_ID);
}

std::string const& Constants::AndroidAppPageUrl()
{
    return DeploymentSettings::Current().Get(DeploymentSettings::ANDROID_APP_PAGE_URL);
}

std::string const& Constants::IOSAppPageUrl()
{
    return DeploymentSettings::Current().Get(DeploymentSettings::IOS_APP_PAGE_URL);
}

} // namespace Data
