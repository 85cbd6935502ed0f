// The environment configuration: one dictionary, swapped atomically, filled from the settings.
#include "core/EnvironmentConst.h"

#include "core/DeploymentSettings.h"

#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Data {

namespace {

// Serves typed configuration values from a snapshot behind an atomic pointer, with the environment
// type in an atomic of its own. A getter asks Configuration() for the snapshot, which is built
// from the deployment settings if the slot is empty, then finds its entry by name and reads it as
// the stored type. Later changes to the settings stay unseen until setEnvironment() runs again, or
// Reset() empties the slot and the next read rebuilds it. Type and snapshot are stored separately,
// so a reader may see Prod before the new entries are in place.
std::atomic<EnvironmentConst::EnvironmentType> environment { EnvironmentConst::EnvironmentType::Dev };

// Being a local static, the slot exists as soon as anyone asks, even during static initialisation
// elsewhere. It starts with an empty list rather than null, so readers can call empty() unchecked.
std::atomic<std::shared_ptr<EnvironmentConst::Config const>>& ConfigSlot()
{
    static std::atomic<std::shared_ptr<EnvironmentConst::Config const>> slot { std::make_shared<EnvironmentConst::Config const>() };
    return slot;
}

// std::get throws std::bad_variant_access on another type, so T must match what setEnvironment()
// stored under that key.
template<typename T> T As(EnvironmentConst::Value const& value)
{
    return std::get<T>(value);
}

} // namespace

EnvironmentConst::EnvironmentType EnvironmentConst::Environment()
{
    return environment.load();
}

void EnvironmentConst::Environment(EnvironmentType value)
{
    environment.store(value);
}

void EnvironmentConst::setEnvironment()
{
    Environment(EnvironmentType::Prod);
    auto const& settings = DeploymentSettings::Current();
    auto config = std::make_shared<Config>();
    config->emplace_back(API_BASE_URL, settings.Get(DeploymentSettings::API_BASE_URL));
    // A deployment that names only its game server serves the identity service under it.
    auto identity = settings.Get(DeploymentSettings::OAUTH_API_BASE_URL);
    auto const& api = settings.Get(DeploymentSettings::API_BASE_URL);
    if (identity.empty() && !api.empty())
        identity = api + "/identity";
    config->emplace_back(OAUTH_API_BASE_URL, std::move(identity));
    config->emplace_back(OAUTH_CLIENT_ID, settings.Get(DeploymentSettings::OAUTH_CLIENT_ID));
    config->emplace_back(OAUTH_REDIRECT_URI, settings.Get(DeploymentSettings::OAUTH_REDIRECT_URI));
    config->emplace_back(PAWS_TO_PVE_CONVERSION_INTERVAL_SECONDS, std::int32_t { 3600 });
    config->emplace_back(PVE_SESSION_LOGGER_ENABLED, settings.GetFlag(DeploymentSettings::PVE_SESSION_LOGGER_ENABLED));
    config->emplace_back(ENABLE_CONSOLE_LOGS, settings.GetFlag(DeploymentSettings::ENABLE_CONSOLE_LOGS));
    // Published only when complete, so no reader meets a half-filled list.
    ConfigSlot().store(std::move(config));
}

std::shared_ptr<EnvironmentConst::Config const> EnvironmentConst::Configuration()
{
    auto config = ConfigSlot().load();
    if (config->empty()) {
        setEnvironment();
        config = ConfigSlot().load();
    }
    return config;
}

void EnvironmentConst::Reset()
{
    ConfigSlot().store(std::make_shared<Config const>());
    Environment(EnvironmentType::Dev);
}

void EnvironmentConst::Start()
{
    if (ConfigSlot().load()->empty())
        setEnvironment();
}

// The result refers into config, so the caller must keep that snapshot alive while using it.
EnvironmentConst::Value const& EnvironmentConst::Entry(Config const& config, char const* key)
{
    for (auto const& [name, value] : config)
        if (name == key)
            return value;
    throw std::out_of_range(std::string("no configuration entry ") + key);
}

std::string EnvironmentConst::ApiBaseUrl()
{
    // The temporary shared_ptr lives until the end of the full expression, long enough for As() to
    // copy the value out.
    return As<std::string>(Entry(*Configuration(), API_BASE_URL));
}

std::string EnvironmentConst::OAuthApiBaseUrl()
{
    return As<std::string>(Entry(*Configuration(), OAUTH_API_BASE_URL));
}

std::string EnvironmentConst::OAuthClientId()
{
    return As<std::string>(Entry(*Configuration(), OAUTH_CLIENT_ID));
}

std::string EnvironmentConst::OAuthRedirectUrl()
{
    return As<std::string>(Entry(*Configuration(), OAUTH_REDIRECT_URI));
}

std::int32_t EnvironmentConst::PawsToPveConversionIntervalSec()
{
    return As<std::int32_t>(Entry(*Configuration(), PAWS_TO_PVE_CONVERSION_INTERVAL_SECONDS));
}

bool EnvironmentConst::enableConsoleLogs()
{
    return As<bool>(Entry(*Configuration(), ENABLE_CONSOLE_LOGS));
}

bool EnvironmentConst::PveSessionLoggerEnabled()
{
    return As<bool>(Entry(*Configuration(), PVE_SESSION_LOGGER_ENABLED));
}

} // namespace Data
