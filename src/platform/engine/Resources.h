// Resources: text and font files shipped in the client's assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

// The assets folder is RUNEHOLM_ASSETS_DIR when set, else "assets" next to the executable (or
// one level up, or in share/runeholm beside its bin folder), else the source tree's own.
class Resources {
public:
    static std::filesystem::path AssetsDir();

    // "Localization/Localization" finds that file as is or with a text extension (.txt, .json,
    // .csv, .xml). Empty when there is no such file.
    static std::optional<std::string> LoadText(std::string_view name);
    // The path of a .ttf / .otf font by name ("Fonts/Main"); empty when there is none.
    static std::optional<std::filesystem::path> FindFont(std::string_view name);
};

} // namespace Platform::Engine
