// ProceduralArt: every picture of the game's interface, painted in code in one look.
#pragma once

#include "platform/ui/Bitmap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Ui {

// The look: deep indigo panels with gold trim, glossy amber buttons, gem crystals per race.
// Names (sizes in pixels):
//   panel, panel_dark, panel_light, button, button_green, button_red, button_blue, input_field,
//   slider_track, slider_fill, slider_handle, white, circle, glow, board_cell, badge, arrow_left,
//   arrow_right, close;
//   crystal_human, crystal_undead, crystal_myth, crystal_animal, crystal_heal (each also *_shine);
//   card_frame_0..2 (hero multiplier below 1, exactly 1, above 1), ribbon_0..5 (rarity, lowest
//   first), background_animal, background_human, background_undead, background_myth,
//   scene_city, scene_battle, scene_menu; ability_<word> (spaces as underscores);
//   essence_common, essence_uncommon, essence_rare; chest_closed, chest_open;
//   icon_fur, icon_gem, icon_energy, icon_paw, icon_power.
class ProceduralArt {
public:
    static std::vector<std::string> const& Names();
    // None for a name this module does not paint.
    static std::optional<Bitmap> Paint(std::string_view name);
};

} // namespace Platform::Ui
