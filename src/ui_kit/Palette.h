// Palette: the colours every screen is painted with: gold and parchment on deep blue.
#pragma once

#include "platform/ui/Color.h"

namespace Runeholm::UiKit::Palette {

using Platform::Ui::Color;

// Titles, the player's name, highlights.
inline constexpr Color Gold = Color::Bytes(242, 196, 92);
// Body text on dark panels.
inline constexpr Color Parchment = Color::Bytes(236, 226, 200);
// Captions on the light buttons (gold, green, light panel).
inline constexpr Color Ink = Color::Bytes(40, 22, 6);
// Captions on the dark buttons (blue, red).
inline constexpr Color Light = Color::White();
// Hints: an empty field's placeholder, the version line.
inline constexpr Color Muted = Color::Bytes(150, 150, 170);
// Behind a popup: the screen under it stays visible but quiet.
inline constexpr Color Veil { 0, 0, 0, 0.6f };
// Behind the loading notice: lighter, it comes and goes.
inline constexpr Color VeilLight { 0, 0, 0, 0.4f };
// A screen that replaces the game (maintenance): night blue, almost opaque.
inline constexpr Color Night = Color::Bytes(8, 10, 28, 235);
// A battle number: damage taken (zero or less), health gained.
inline constexpr Color Damage = Color::Bytes(226, 72, 58);
inline constexpr Color Heal = Color::Bytes(104, 206, 96);
// Takes the pointer without showing anything.
inline constexpr Color Clear = Color::Clear();

} // namespace Runeholm::UiKit::Palette
