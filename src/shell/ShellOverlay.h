// ShellOverlay: builds the popups every scene shares: the input blocker, the error and info popups.
#pragma once

#include "platform/engine/Engine.h"

namespace UI {

class ErrorManager;
class InfoManager;
class UIBlocker;

// One canvas above the screens (sort order 100) holding, in drawing order: the information popup,
// the error popup and the blocker (a transparent full-screen target with a loading veil for hard
// blocks). Close buttons hide their popups; the error popup's copy button copies its message.
class ShellOverlay {
public:
    static constexpr int SortOrder = 100;

    struct Parts {
        Platform::Engine::GameObject* Canvas = nullptr;
        UIBlocker* Blocker = nullptr;
        ErrorManager* Errors = nullptr;
        InfoManager* Info = nullptr;
    };
    static Parts Build(Platform::Engine::Engine& engine);
};

} // namespace UI
