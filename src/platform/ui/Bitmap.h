// Bitmap: a picture in memory, RGBA bytes row by row from the top, with optional nine-slice borders.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform::Ui {

struct SliceBorder {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool IsSet() const { return Left || Right || Top || Bottom; }
};

struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels; // Width * Height * 4, non-premultiplied
    SliceBorder Border;
};

} // namespace Platform::Ui
