// InputField: one line of text typed by the player (SDL text input), with a placeholder.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputEvent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace Platform::Ui {

// A tap focuses the field; typing goes to it until Enter (OnEndEdit, then OnSubmit), Escape or a
// tap elsewhere (OnEndEdit). The shown text carries a caret while the field has the focus.
class InputField final : public Engine::Cloneable<InputField, UiComponent>, public IPointerClickHandler {
public:
    Engine::Ref<Text> TextComponent;
    Engine::Ref<Graphic> Placeholder;
    int CharacterLimit = 0; // code points, 0 for none
    bool Interactable = true;
    UiEvent<std::string const&> OnValueChanged;
    UiEvent<std::string const&> OnEndEdit;
    UiEvent<std::string const&> OnSubmit;

    std::string const& GetText() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void ProcessInput(InputEvent const& event);
    void OnFocusChanged(bool focused);

    void RemapReferences(Engine::CloneMap const& map) override
    {
        map.Remap(TextComponent);
        map.Remap(Placeholder);
    }

protected:
    void LateUpdate(double) override { Refresh(); }
    void OnDisable() override;

private:
    void Append(std::string const& text);
    void Refresh();
    std::string _text;
    bool _focused = false;
};

} // namespace Platform::Ui
