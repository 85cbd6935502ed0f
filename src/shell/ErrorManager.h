// ErrorManager: the one error popup, with a translated header and message, sized to its text.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace UI {

// The message text picks the largest size up to MaxFontSize at which it fits (best fit). Each
// frame while the popup is shown, a change of that size resizes the window: a text that fits at
// full size gets a window a third of the canvas high; a longer one grows the window by a tenth of
// the canvas per change, up to 80 % of it. One live instance, kept across scene loads with its
// canvas; a second logs "More than one ErrorManager!" and destroys its object.
class ErrorManager final : public Platform::Engine::Cloneable<ErrorManager> {
public:
    static constexpr int MaxFontSize = 107;

    Platform::Engine::Ref<Platform::Engine::GameObject> ErrorObj;
    Platform::Engine::Ref<Platform::Ui::Text> Header;
    Platform::Engine::Ref<Platform::Ui::Text> Description;
    Platform::Engine::Ref<Platform::Ui::RectTransform> Window;
    Platform::Engine::Ref<Platform::Ui::RectTransform> Canvas;
    std::int32_t FontSize = 0;
    bool CanMakeLess = true;

    static ErrorManager* Instance();

    void Error(std::string const& Text, std::string const& HeaderText);
    // Puts the message on the system clipboard.
    void Copy();

    // Rounds to the nearest integer, halves to the even neighbour.
    static std::int32_t RoundHalfToEven(double value);

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        map.Remap(ErrorObj);
        map.Remap(Header);
        map.Remap(Description);
        map.Remap(Window);
        map.Remap(Canvas);
    }

protected:
    void Awake() override;
    void Update(double dt) override;
};

} // namespace UI
