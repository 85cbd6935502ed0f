// TypeScale: the named text sizes, in canvas units (the reference canvas is 1080 wide).
#pragma once

namespace Runeholm::UiKit::TypeScale {

// The game's name on the main menu.
inline constexpr float Display = 160;
// A screen's or a popup's title, the player's name.
inline constexpr float Title = 64;
// A panel's heading, a large amount.
inline constexpr float Heading = 52;
// Button captions.
inline constexpr float Button = 48;
// Running text: messages, field contents.
inline constexpr float Body = 44;
// Captions over fields, small print.
inline constexpr float Caption = 38;
// The version line.
inline constexpr float Small = 32;

// Best fit may shrink a text down to this share of its size before it overflows.
inline constexpr float SmallestShare = 0.5f;

} // namespace Runeholm::UiKit::TypeScale
