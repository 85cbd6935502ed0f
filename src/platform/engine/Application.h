// Application: facts about the running program (version, frame rate, language, data folder).
#pragma once

#include "platform/engine/SystemLanguage.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Engine {

class Application {
public:
    // The client's version, as built ("0.1.0").
    static std::string const& Version();

    // Frames per second the real-time loop aims for (60 unless set).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // From LC_ALL, LC_MESSAGES or LANG, the first that is set: "ru_RU.UTF-8" is Russian,
    // "zh_CN" / "zh_SG" / "zh_Hans" simplified Chinese, "zh_TW" / "zh_HK" / "zh_MO" / "zh_Hant"
    // traditional, a bare "zh" Chinese; anything else (including "C" and "POSIX") is Other.
    static SystemLanguage GetSystemLanguage();
    static SystemLanguage LanguageOfLocale(std::string_view locale);

    // $XDG_DATA_HOME/runeholm (or ~/.local/share/runeholm), created when first asked for.
    // Throws std::filesystem::filesystem_error when it cannot be created.
    static std::filesystem::path PersistentDataPath();
};

} // namespace Platform::Engine
