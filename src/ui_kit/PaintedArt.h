// PaintedArt: the packaged art set's portraits and backdrops behind sprite names, read when first drawn.
#pragma once

#include "platform/ui/IImageFiles.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Runeholm::UiKit {

// The mapping file (Art/ArtMap.json in the assets folder) names each hero's portrait and each
// scene's backdrop inside the art folder. Installed, the backdrop sprites ("scene_menu",
// "scene_city", "scene_battle", "scene_altar") show their paintings and "portrait_<hero>" names
// appear; without the art set every sprite keeps its procedural picture. Main thread only.
class PaintedArt {
public:
    struct Mapping {
        std::map<std::string, std::string> heroes;
        std::map<std::string, std::string> scenes;
        std::vector<std::string> mainMenuCards;
    };

    // The art folder: RUNEHOLM_ART_DIR when set, else where the package installs its images.
    static std::filesystem::path ArtDir();
    // Throws std::runtime_error when the text is not a mapping.
    static Mapping Parse(std::string const& text);

    // True when the folder exists and the mapping was read: sprites then come from files through
    // files (which must outlive every later draw; with prefetch, Load must be safe on another
    // thread). False leaves the procedural art alone. With prefetchMainMenu the main menu's pictures
    // start decoding at once on workers, so start-up work overlaps them; their first draw waits
    // for what is left.
    static bool Install(Platform::Ui::IImageFiles& files, std::filesystem::path const& artDir, std::string const& mappingText,
        bool prefetchMainMenu = false);
    // The main menu's pictures: its backdrop and its cards' portraits.
    static std::vector<std::string> MainMenuSprites();
    // Drops the files source again (tests).
    static void Uninstall();
    static bool Installed();

    static std::string PortraitSprite(std::string const& hero) { return "portrait_" + hero; }
    // Heroes shown on the main menu's cards (empty unless installed).
    static std::vector<std::string> MainMenuHeroes();
    // Every painted sprite name: backdrops, then portraits (empty unless installed).
    static std::vector<std::string> SpriteNames();
    // Backdrop sprite name -> scene name in the mapping.
    static std::map<std::string, std::string> const& BackdropScenes();
};

} // namespace Runeholm::UiKit
