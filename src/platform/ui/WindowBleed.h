// WindowBleed: marks a picture that runs past the window's edges on purpose (backgrounds, glows).
#pragma once

#include "platform/ui/UiComponent.h"

namespace Platform::Ui {

// The layout check lets the marked object and the pictures under it reach outside the window;
// interactive widgets under it must still lie inside. Drawing is not affected.
class WindowBleed final : public Engine::Cloneable<WindowBleed, UiComponent> { };

} // namespace Platform::Ui
