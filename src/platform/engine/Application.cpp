// Application: version, frame rate, system language and the persistent data folder.
#include "platform/engine/Application.h"

#include <atomic>
#include <cstdlib>

namespace Platform::Engine {

namespace {
// Answers questions about the process from a build-time version string, an atomic frame rate and
// environment variables. Language detection takes the first non-empty locale variable and leaves
// the parsing to a separate function that accepts any string. The environment is read anew on each
// call, and unset and empty variables are treated alike.
std::atomic<int> targetFrameRate { 60 };

// The view points into the environment itself, so it must be used before that variable is changed.
std::string_view Env(char const* name)
{
    char const* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

std::string const& Application::Version()
{
    static std::string const version = RUNEHOLM_VERSION;
    return version;
}

int Application::TargetFrameRate()
{
    return targetFrameRate.load();
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    targetFrameRate.store(framesPerSecond > 0 ? framesPerSecond : 60);
}

SystemLanguage Application::LanguageOfLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]; glibc also sees "zh_CN" spelt "zh-CN".
    auto const end = locale.find_first_of(".@");
    locale = locale.substr(0, end);
    auto const language = locale.substr(0, locale.find_first_of("_-"));
    // "zh_TW.UTF-8" has been cut to "zh_TW" by now, giving language "zh" and rest "TW"; without a
    // separator rest stays empty.
    auto const rest = language.size() < locale.size() ? locale.substr(language.size() + 1) : std::string_view();
    if (language == "ru")
        return SystemLanguage::Russian;
    if (language != "zh")
        return SystemLanguage::Other;
    if (rest.empty())
        return SystemLanguage::Chinese;
    // A case-sensitive prefix test, so "Hant_HK" also counts as traditional; any other non-empty
    // rest, such as "CN", falls through to simplified.
    for (std::string_view traditional : { "TW", "HK", "MO", "Hant" })
        if (rest.starts_with(traditional))
            return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

SystemLanguage Application::GetSystemLanguage()
{
    for (char const* name : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (auto value = Env(name); !value.empty())
            return LanguageOfLocale(value);
    return SystemLanguage::Other;
}

std::filesystem::path Application::PersistentDataPath()
{
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored, as if unset, and HOME is tried next.
    if (auto xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        base = xdg;
    else if (auto home = Env("HOME"); !home.empty())
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    auto path = base / "runeholm";
    std::filesystem::create_directories(path);
    return path;
}

} // namespace Platform::Engine
