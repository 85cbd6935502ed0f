// EnvironmentConst: the process-wide environment configuration, built on first use.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Data {

// The configuration is one immutable dictionary, replaced whole by setEnvironment(); a reader that
// holds a snapshot is never affected by a rebuild. Every getter builds it first when it is still
// empty, so values can be read from any thread before any scene has started. Two threads that find
// it empty may both build it; the builds are equal.
class EnvironmentConst final : public Platform::Engine::Cloneable<EnvironmentConst> {
public:
    enum class EnvironmentType : std::int32_t { Dev = 0, Qa = 1, Prod = 2 };
    using Value = std::variant<std::string, std::int32_t, bool>;
    using Config = std::vector<std::pair<std::string, Value>>;

    static inline constexpr char const* API_BASE_URL = "API_BASE_URL";
    static inline constexpr char const* OAUTH_API_BASE_URL = "OAUTH_API_BASE_URL";
    static inline constexpr char const* OAUTH_CLIENT_ID = "OAUTH_CLIENT_ID";
    static inline constexpr char const* OAUTH_REDIRECT_URI = "OAUTH_REDIRECT_URI";
    static inline constexpr char const* PAWS_TO_PVE_CONVERSION_INTERVAL_SECONDS = "PAWS_TO_PVE_CONVERSION_INTERVAL_SECONDS";
    static inline constexpr char const* PVE_SESSION_LOGGER_ENABLED = "PVE_SESSION_LOGGER_ENABLED";
    static inline constexpr char const* ENABLE_CONSOLE_LOGS = "ENABLE_CONSOLE_LOGS";

    static EnvironmentType Environment();
    static void Environment(EnvironmentType value);

    static std::string ApiBaseUrl();
    static std::string OAuthApiBaseUrl();
    static std::string OAuthClientId();
    static std::string OAuthRedirectUrl();
    static std::int32_t PawsToPveConversionIntervalSec();
    static bool enableConsoleLogs();
    static bool PveSessionLoggerEnabled();

    // Sets Environment to Prod and replaces the dictionary with the seven entries, in order, taken
    // from the deployment settings as they are now. An empty identity address next to a game
    // server address becomes that address + "/identity".
    static void setEnvironment();
    // The current dictionary, built first when empty.
    static std::shared_ptr<Config const> Configuration();
    // Back to the state before first use (tests start from there).
    static void Reset();

protected:
    // The scene's start step: builds the configuration unless a getter already did.
    void Start() override;

private:
    static Value const& Entry(Config const& config, char const* key);
};

} // namespace Data
