// Deployment settings: defaults, the JSON settings file, then RUNEHOLM_* environment variables.
#include "core/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace Data {

namespace {

using Kind = DeploymentSettings::Kind;

// The base URLs are empty by default: the client then starts its embedded realm and uses its address.
constexpr std::array<DeploymentSettings::Definition, 12> definitions { {
    { DeploymentSettings::API_BASE_URL, Kind::Url, "" },
    { DeploymentSettings::OAUTH_API_BASE_URL, Kind::Url, "" },
    { DeploymentSettings::OAUTH_CLIENT_ID, Kind::Text, "runeholm-mobile" },
    { DeploymentSettings::OAUTH_REDIRECT_URI, Kind::Text, "runeholm://oauthredirect/signin-oidc" },
    { DeploymentSettings::ENABLE_CONSOLE_LOGS, Kind::Flag, "false" },
    { DeploymentSettings::PVE_SESSION_LOGGER_ENABLED, Kind::Flag, "false" },
    { DeploymentSettings::GOOGLE_WEB_CLIENT_ID, Kind::Text, "runeholm-web-client" },
    { DeploymentSettings::ANDROID_APP_PAGE_URL, Kind::Url, "https://play.google.com/store/apps/details?id=com.runeholm.game" },
    { DeploymentSettings::IOS_APP_PAGE_URL, Kind::Url, "https://apps.apple.com/app/runeholm/id6400000000" },
    { DeploymentSettings::PREFS_PASS_PHRASE, Kind::Text, "Wm7pLx3QaZr9TeYb2NcK" },
    { DeploymentSettings::HEADLESS_SIGN_IN_USER, Kind::Text, "" },
    { DeploymentSettings::HEADLESS_SIGN_IN_PASSWORD, Kind::Text, "" },
} };

// The match is exact and case-sensitive, and the pointer stays valid for the whole run because the
// table is static. Null means the key is no setting: Load() reports and skips it, Set() throws.
DeploymentSettings::Definition const* Find(std::string_view key)
{
    auto const it = std::find_if(definitions.begin(), definitions.end(), [&](auto const& d) { return d.key == key; });
    return it == definitions.end() ? nullptr : &*it;
}

// Ignores case but does not trim: "Yes" reads as true, while " true" and the empty string give
// nullopt, which Assign() rejects for a flag.
std::optional<bool> ParseFlag(std::string value)
{
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as
    // unsigned char.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    if (value == "true" || value == "1" || value == "yes" || value == "on")
        return true;
    if (value == "false" || value == "0" || value == "no" || value == "off")
        return false;
    return std::nullopt;
}

} // namespace

std::span<DeploymentSettings::Definition const> DeploymentSettings::Definitions()
{
    return definitions;
}

DeploymentSettings::DeploymentSettings()
{
    // From here on every key of the table has a value, so Get() fails only for keys outside it.
    // Defaults do not pass through Assign() and are stored exactly as the table spells them.
    for (auto const& d : definitions)
        _values.emplace(std::string(d.key), std::string(d.defaultValue));
}

void DeploymentSettings::Assign(Definition const& definition, std::string value, std::string const& origin)
{
    if (definition.kind == Kind::Flag && !ParseFlag(value))
        throw SettingsError(origin + ": " + std::string(definition.key) + " must be true or false, not \"" + value + "\"");
    // Paths are appended as "/api/...", so a base address keeps no trailing slash.
    if (definition.kind == Kind::Url)
        while (!value.empty() && value.back() == '/')
            value.pop_back();
    _values[std::string(definition.key)] = std::move(value);
}

DeploymentSettings DeploymentSettings::Load(std::filesystem::path const& file, Lookup const& environment)
{
    DeploymentSettings settings;
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing, and loading goes on with defaults and environment. A file that exists but cannot
    // be opened does stop it.
    if (!file.empty() && std::filesystem::exists(file, error)) {
        std::string const origin = "settings file " + file.string();
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw SettingsError(origin + ": cannot be opened");
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(in);
        } catch (nlohmann::json::exception const& e) {
            throw SettingsError(origin + ": not valid JSON (" + e.what() + ")");
        }
        if (!json.is_object())
            throw SettingsError(origin + ": must hold a JSON object of \"KEY\": value");
        for (auto const& [key, value] : json.items()) {
            auto const* const definition = Find(key);
            if (!definition) {
                std::fprintf(stderr, "%s: ignoring unknown setting %s\n", origin.c_str(), key.c_str());
                continue;
            }
            // Strings are accepted for every kind, so a quoted "yes" works for a flag. A bare JSON
            // true works only for a flag, and a number is refused even there: 1 raises an error
            // although "1" would pass.
            if (value.is_string())
                settings.Assign(*definition, value.get<std::string>(), origin);
            else if (value.is_boolean() && definition->kind == Kind::Flag)
                settings.Assign(*definition, value.get<bool>() ? "true" : "false", origin);
            else
                throw SettingsError(origin + ": " + key + " must be a " + (definition->kind == Kind::Flag ? "boolean" : "string"));
        }
    }
    // A variable that is set but empty still counts: it blanks a Text or Url value from the file,
    // and for a flag it raises SettingsError.
    for (auto const& d : definitions) {
        std::string const name = "RUNEHOLM_" + std::string(d.key);
        if (auto value = environment(name))
            settings.Assign(d, std::move(*value), "environment variable " + name);
    }
    return settings;
}

std::filesystem::path DeploymentSettings::DefaultFile(Lookup const& environment)
{
    auto const config = environment("XDG_CONFIG_HOME");
    // The XDG rules ignore relative paths.
    if (config && !config->empty() && std::filesystem::path(*config).is_absolute())
        return std::filesystem::path(*config) / "runeholm" / "settings.json";
    auto const home = environment("HOME");
    if (home && !home->empty())
        return std::filesystem::path(*home) / ".config" / "runeholm" / "settings.json";
    // Load() takes an empty path to mean that there is no settings file.
    return {};
}

DeploymentSettings::Lookup DeploymentSettings::ProcessEnvironment()
{
    return [](std::string const& name) -> std::optional<std::string> {
        if (char const* value = std::getenv(name.c_str()))
            return std::string(value);
        return std::nullopt;
    };
}

DeploymentSettings& DeploymentSettings::Current()
{
    // Initialisation of a local static is thread-safe and runs once. If Load() throws, the object
    // does not count as built and the next call tries again.
    static DeploymentSettings current = [] {
        auto const environment = ProcessEnvironment();
        return Load(DefaultFile(environment), environment);
    }();
    return current;
}

std::string const& DeploymentSettings::Get(std::string_view key) const
{
    // std::less<> in the map type lets find() take the string_view without building a std::string.
    auto const it = _values.find(key);
    if (it == _values.end())
        throw SettingsError("unknown setting " + std::string(key));
    return it->second;
}

bool DeploymentSettings::GetFlag(std::string_view key) const
{
    // Assign() admits only parseable flags, so the false fallback is reached only when the key
    // names a Text or Url setting whose text is no flag word.
    return ParseFlag(Get(key)).value_or(false);
}

// Applies the same checks as loading. The map has no lock, so this must not overlap with reads on
// other threads. An EnvironmentConst snapshot already built keeps the old value.
void DeploymentSettings::Set(std::string_view key, std::string value)
{
    auto const* const definition = Find(key);
    if (!definition)
        throw SettingsError("unknown setting " + std::string(key));
    Assign(*definition, std::move(value), "setting");
}

} // namespace Data
