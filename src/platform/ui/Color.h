// Color: a linear RGBA colour with components from 0 to 1.
#pragma once

#include <cstdint>

namespace Platform::Ui {

// Carries four float components that stay unclamped through tinting and multiplication; only the
// byte readers limit them to 0 to 1.
struct Color {
    float R = 1;
    float G = 1;
    float B = 1;
    float A = 1;

    friend constexpr bool operator==(Color, Color) = default;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    // From 0..255 components, as colours are written in screen layouts.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) { return { r / 255.f, g / 255.f, b / 255.f, a / 255.f }; }
    constexpr Color WithAlpha(float a) const { return { R, G, B, a }; }
    // Multiplies alpha as well, so white leaves a colour unchanged and two half-transparent
    // colours give alpha 0.25.
    constexpr Color operator*(Color o) const { return { R * o.R, G * o.G, B * o.B, A * o.A }; }

    std::uint8_t R8() const { return ToByte(R); }
    std::uint8_t G8() const { return ToByte(G); }
    std::uint8_t B8() const { return ToByte(B); }
    std::uint8_t A8() const { return ToByte(A); }

private:
    // Adding a half makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>((v <= 0 ? 0 : v >= 1 ? 1 : v) * 255.f + 0.5f); }
};

} // namespace Platform::Ui
