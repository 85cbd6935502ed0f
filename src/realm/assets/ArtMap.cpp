// ArtMap: parsing the mapping file and the race-to-folder rule.
#include "realm/assets/ArtMap.h"

#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Realm::Assets {

// Turns the text of the art mapping into an ArtMap, and lists the portrait folders for a race.
// LoadShippedText only fetches the text; the caller passes it to Parse, which reports each bad
// shape as a std::runtime_error.
ArtMap ArtMap::Parse(std::string const& text)
{
    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // fails the check below.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("heroes") || !json["heroes"].is_object() || !json.contains("scenes")
        || !json["scenes"].is_object())
        throw std::runtime_error("art map: expected an object with \"heroes\" and \"scenes\"");
    ArtMap map;
    try {
        map.heroes = json["heroes"].get<std::map<std::string, std::string>>();
        map.scenes = json["scenes"].get<std::map<std::string, std::string>>();
        // Optional: without it the list stays empty.
        if (json.contains("mainMenuCards"))
            map.mainMenuCards = json["mainMenuCards"].get<std::vector<std::string>>();
    } catch (nlohmann::json::exception const& e) {
        throw std::runtime_error(std::string("art map: ") + e.what());
    }
    return map;
}

std::string ArtMap::LoadShippedText()
{
    auto text = Platform::Engine::Resources::LoadText("Art/ArtMap.json");
    if (!text)
        throw std::runtime_error("art map: no " + (Platform::Engine::Resources::AssetsDir() / "Art/ArtMap.json").string());
    return *text;
}

std::vector<std::string> ArtMap::PortraitFoldersOf(std::string const& race)
{
    if (race == "human")
        return { "portraits/humans/" };
    if (race == "undead")
        return { "portraits/undead/" };
    if (race == "magical creatures")
        return { "portraits/monsters/", "portraits/drakes/" };
    if (race == "animal")
        return { "portraits/wolves/", "portraits/monsters/" };
    // Names must match exactly, in lower case; any other race gets no folders.
    return {};
}

} // namespace Realm::Assets
