// PaintedArt: mapping, art folder and the sprite library's file source.
#include "ui_kit/PaintedArt.h"

#include "platform/ui/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Runeholm::UiKit {

namespace {
// Backdrops are covered onto the window: no wider than a large desktop needs. Portraits sit on
// cards of about a third of the canvas.
constexpr int BackdropLimit = 2048;
constexpr int PortraitLimit = 420;
// A colour byte of 255 becomes 255 * 200 / 256 = 199 in integer arithmetic.
constexpr int BackdropShade = 200; // of 256

// Holds the installed mapping; an empty optional means that no art is installed, which is what
// Installed() reports.
std::optional<PaintedArt::Mapping>& Current()
{
    static std::optional<PaintedArt::Mapping> mapping;
    return mapping;
}
} // namespace

std::filesystem::path PaintedArt::ArtDir()
{
    // The environment variable, when set, takes precedence over the built-in folder.
    if (char const* configured = std::getenv("RUNEHOLM_ART_DIR"))
        return configured;
    return "/usr/share/games/wesnoth/1.16/data/core/images";
}

PaintedArt::Mapping PaintedArt::Parse(std::string const& text)
{
    // With exceptions off, malformed text yields a discarded value that is not an object, so it
    // ends in the same error as a wrong shape.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("heroes") || !json["heroes"].is_object() || !json.contains("scenes")
        || !json["scenes"].is_object())
        throw std::runtime_error("art map: expected an object with \"heroes\" and \"scenes\"");
    Mapping mapping;
    // A value of the wrong type throws a library exception here; it is rethrown as runtime_error,
    // so callers have one type to handle.
    try {
        mapping.heroes = json["heroes"].get<std::map<std::string, std::string>>();
        mapping.scenes = json["scenes"].get<std::map<std::string, std::string>>();
        if (json.contains("mainMenuCards"))
            mapping.mainMenuCards = json["mainMenuCards"].get<std::vector<std::string>>();
    } catch (nlohmann::json::exception const& e) {
        throw std::runtime_error(std::string("art map: ") + e.what());
    }
    return mapping;
}

// Links a sprite name to its key in the mapping's `scenes`, which in turn gives the file;
// "scene_altar" is looked up as "Altars".
std::map<std::string, std::string> const& PaintedArt::BackdropScenes()
{
    static std::map<std::string, std::string> const scenes { { "scene_menu", "MainMenu" }, { "scene_city", "City" },
        { "scene_battle", "Battle" }, { "scene_altar", "Altars" } };
    return scenes;
}

bool PaintedArt::Install(
    Platform::Ui::IImageFiles& files, std::filesystem::path const& artDir, std::string const& mappingText, bool prefetchMainMenu)
{
    // Passing an error code makes the folder test return false on failure instead of throwing.
    std::error_code error;
    if (artDir.empty() || !std::filesystem::is_directory(artDir, error))
        return false;
    // Parse can throw, and does so before the assignment, so a bad text leaves an earlier mapping
    // and its picture source in place.
    Current() = Parse(mappingText);
    // The mapping is copied, so loads on other threads never touch Current(). `files` is held by
    // reference and must outlive the picture source and the prefetch.
    auto load = [&files, artDir, mapping = *Current()](std::string const& name) -> std::optional<Platform::Ui::Bitmap> {
        if (auto scene = BackdropScenes().find(name); scene != BackdropScenes().end()) {
            auto file = mapping.scenes.find(scene->second);
            if (file == mapping.scenes.end())
                return std::nullopt;
            // Pixels are four bytes each; the dimming below skips the fourth and scales the other
            // three.
            auto backdrop = files.Load(artDir / file->second, BackdropLimit, BackdropLimit);
            // Dimmed a little, so titles and buttons stand out of the painting.
            if (backdrop)
                for (size_t i = 0; i < backdrop->Pixels.size(); ++i)
                    if (i % 4 != 3)
                        backdrop->Pixels[i] = static_cast<std::uint8_t>(backdrop->Pixels[i] * BackdropShade / 256);
            return backdrop;
        }
        if (name.starts_with("portrait_")) {
            // The prefix is 9 characters long, so the rest of the name is the hero's key.
            auto file = mapping.heroes.find(name.substr(9));
            return file == mapping.heroes.end() ? std::nullopt : files.Load(artDir / file->second, PortraitLimit, PortraitLimit);
        }
        return std::nullopt;
    };
    using Pending = std::map<std::string, std::future<std::optional<Platform::Ui::Bitmap>>>;
    // Futures cannot be copied; sharing the map through a pointer keeps the lambda that captures
    // it copyable.
    auto pending = std::make_shared<Pending>();
    // Runs after the mapping is stored, because MainMenuSprites reads the heroes from it. Each
    // name gets its own task, so `files.Load` may be called from several threads at once.
    if (prefetchMainMenu)
        for (auto const& name : MainMenuSprites())
            pending->emplace(name, std::async(std::launch::async, load, name));
    Platform::Ui::SpriteLibrary::Instance().SetPictureSource([load, pending](std::string const& name) {
        if (auto early = pending->find(name); early != pending->end()) {
            // Waits if the task is still running. A future gives its result only once, so the
            // entry is erased and a later request for the same name loads the file again.
            auto picture = early->second.get();
            pending->erase(early);
            return picture;
        }
        return load(name);
    });
    return true;
}

std::vector<std::string> PaintedArt::MainMenuSprites()
{
    // The backdrop is listed even when no mapping is installed; the portraits need one.
    std::vector<std::string> names { "scene_menu" };
    for (auto const& hero : MainMenuHeroes())
        names.push_back(PortraitSprite(hero));
    return names;
}

void PaintedArt::Uninstall()
{
    // Undoes both things Install set: the stored mapping and the library's picture source.
    Current().reset();
    Platform::Ui::SpriteLibrary::Instance().SetPictureSource(nullptr);
}

bool PaintedArt::Installed()
{
    return Current().has_value();
}

std::vector<std::string> PaintedArt::MainMenuHeroes()
{
    return Current() ? Current()->mainMenuCards : std::vector<std::string> {};
}

std::vector<std::string> PaintedArt::SpriteNames()
{
    std::vector<std::string> names;
    if (!Current())
        return names;
    // Lists a backdrop only if the mapping names a file for its scene, since the loader would
    // return nothing for it otherwise.
    for (auto const& [sprite, scene] : BackdropScenes())
        if (Current()->scenes.count(scene))
            names.push_back(sprite);
    for (auto const& [hero, file] : Current()->heroes)
        names.push_back(PortraitSprite(hero));
    return names;
}

} // namespace Runeholm::UiKit
