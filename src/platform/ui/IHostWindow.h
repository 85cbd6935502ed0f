// IHostWindow: where the game's window sits on the screen, for native windows placed over it.
#pragma once

namespace Platform::Ui {

// Screen coordinates of the window's drawing area (its client area, without decorations).
struct WindowPlacement {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

class IHostWindow {
public:
    virtual ~IHostWindow() = default;
    virtual WindowPlacement Placement() const = 0;
};

} // namespace Platform::Ui
