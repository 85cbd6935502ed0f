// Resources: finding the assets folder and reading files from it.
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <system_error>

namespace Platform::Engine {

namespace {

// Turns resource names into files under the assets folder and reads them. LoadText and FindFont
// both go through FindWithExtensions, which asks AssetsDir for the folder on each lookup, so
// nothing is cached between calls. ExecutableDir supplies the starting point for the search beside
// the program, or an empty path when the link cannot be read.
std::filesystem::path ExecutableDir()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

std::optional<std::filesystem::path> FindWithExtensions(std::string_view name, std::initializer_list<char const*> extensions)
{
    // Normalising first leaves ".." only at the front of a path that climbs out: "Fonts/../../x"
    // becomes "../x" and is refused, while "Fonts/../x" becomes "x".
    auto const relative = std::filesystem::path(name).lexically_normal();
    // Resources stay inside the assets folder.
    if (relative.is_absolute() || (!relative.empty() && *relative.begin() == ".."))
        return std::nullopt;
    auto const base = Resources::AssetsDir() / relative;
    std::error_code error;
    if (std::filesystem::is_regular_file(base, error))
        return base;
    for (auto const* extension : extensions) {
        auto candidate = base;
        // Appends instead of replacing an extension, so "Main.v2" is tried as "Main.v2.ttf".
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

std::filesystem::path Resources::AssetsDir()
{
    // A variable set to an empty string counts as unset.
    if (char const* configured = std::getenv("RUNEHOLM_ASSETS_DIR"); configured && *configured)
        return configured;
    std::error_code error;
    if (auto const exe = ExecutableDir(); !exe.empty())
        for (auto const& candidate : { exe / "assets", exe.parent_path() / "assets", exe.parent_path() / "share" / "runeholm" / "assets" })
            if (std::filesystem::is_directory(candidate, error))
                return candidate;
    return RUNEHOLM_SOURCE_ASSETS_DIR;
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    auto const path = FindWithExtensions(name, { ".txt", ".json", ".csv", ".xml" });
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::filesystem::path> Resources::FindFont(std::string_view name)
{
    return FindWithExtensions(name, { ".ttf", ".otf", ".ttc" });
}

} // namespace Platform::Engine
