// DeploymentSettings: the values that differ per deployment, from a settings file and the environment.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Data {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each setting has a built-in default, may be given in the settings file (a JSON object of
// "KEY": value) and may be overridden by the environment variable RUNEHOLM_<KEY>. Current() is
// loaded once, on first use, from the user's file and the process environment; start-up code may
// Set() values (the embedded realm's address) before anything reads them. After start-up the
// settings are only read, from any thread.
class DeploymentSettings {
public:
    enum class Kind { Text, Url, Flag };
    struct Definition {
        std::string_view key;
        Kind kind;
        std::string_view defaultValue;
    };
    using Lookup = std::function<std::optional<std::string>(std::string const& name)>;

    static inline constexpr std::string_view API_BASE_URL = "API_BASE_URL";
    static inline constexpr std::string_view OAUTH_API_BASE_URL = "OAUTH_API_BASE_URL";
    static inline constexpr std::string_view OAUTH_CLIENT_ID = "OAUTH_CLIENT_ID";
    static inline constexpr std::string_view OAUTH_REDIRECT_URI = "OAUTH_REDIRECT_URI";
    static inline constexpr std::string_view ENABLE_CONSOLE_LOGS = "ENABLE_CONSOLE_LOGS";
    static inline constexpr std::string_view PVE_SESSION_LOGGER_ENABLED = "PVE_SESSION_LOGGER_ENABLED";
    static inline constexpr std::string_view GOOGLE_WEB_CLIENT_ID = "GOOGLE_WEB_CLIENT_ID";
    static inline constexpr std::string_view ANDROID_APP_PAGE_URL = "ANDROID_APP_PAGE_URL";
    static inline constexpr std::string_view IOS_APP_PAGE_URL = "IOS_APP_PAGE_URL";
    static inline constexpr std::string_view PREFS_PASS_PHRASE = "PREFS_PASS_PHRASE";
    // What the windowless sign-in page types into the identity service's form (--headless runs).
    static inline constexpr std::string_view HEADLESS_SIGN_IN_USER = "HEADLESS_SIGN_IN_USER";
    static inline constexpr std::string_view HEADLESS_SIGN_IN_PASSWORD = "HEADLESS_SIGN_IN_PASSWORD";

    static std::span<Definition const> Definitions();

    // Built-in defaults only.
    DeploymentSettings();
    // Defaults, then the file (when it exists), then the environment. Raises SettingsError naming
    // the file or variable for unreadable JSON, a value of the wrong type or a bad flag.
    static DeploymentSettings Load(std::filesystem::path const& file, Lookup const& environment);
    // $XDG_CONFIG_HOME/runeholm/settings.json, else ~/.config/runeholm/settings.json; empty when
    // neither variable is usable.
    static std::filesystem::path DefaultFile(Lookup const& environment);
    static Lookup ProcessEnvironment();

    static DeploymentSettings& Current();

    // Raises SettingsError for a key that is not a setting.
    std::string const& Get(std::string_view key) const;
    bool GetFlag(std::string_view key) const;
    void Set(std::string_view key, std::string value);

private:
    void Assign(Definition const& definition, std::string value, std::string const& origin);

    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace Data
