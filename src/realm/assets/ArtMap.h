// ArtMap: which picture of the packaged art set each hero name and scene shows.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Realm::Assets {

// Read from the mapping file in the assets folder (Art/ArtMap.json); paths are relative to the
// art set's images folder.
struct ArtMap {
    std::map<std::string, std::string> heroes; // hero name -> portrait
    std::map<std::string, std::string> scenes; // scene name -> backdrop
    std::vector<std::string> mainMenuCards; // hero names shown on the main menu

    // Throws std::runtime_error for text that is not a mapping.
    static ArtMap Parse(std::string const& text);
    // The mapping shipped with the realm: the assets folder's Art/ArtMap.json. Throws
    // std::runtime_error naming the path when it cannot be read.
    static std::string LoadShippedText();

    // Where the installed art set keeps its images.
    static constexpr char const* DefaultArtDir = "/usr/share/games/wesnoth/1.16/data/core/images";
    // The portrait folders a race's heroes may come from.
    static std::vector<std::string> PortraitFoldersOf(std::string const& race);
};

} // namespace Realm::Assets
