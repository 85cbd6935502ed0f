// InputEvent: what the window (or a test) reports between frames, in window pixels.
#pragma once

#include "platform/ui/Vector2.h"

#include <cstdint>
#include <string>

namespace Platform::Ui {

enum class InputKind : std::uint8_t {
    PointerDown,
    PointerUp,
    PointerMove, // mouse (pointer 0) and touch fingers (1 and up)
    Text,
    Key, // text entry and editing keys
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Resized,
    Quit,
};

enum class KeyCode : std::uint8_t { None, Backspace, Enter, Escape, Left, Right, Home, End, Delete, Paste };

struct InputEvent {
    InputKind Kind = InputKind::PointerMove;
    int Pointer = 0;
    Vector2 Position; // pixels, origin top-left, y down
    std::string Text; // UTF-8, for Text
    KeyCode Key = KeyCode::None;
};

} // namespace Platform::Ui
