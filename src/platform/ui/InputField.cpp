// InputField: focus, editing keys and the shown text.
#include "platform/ui/InputField.h"

#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace Platform::Ui {

// Keeps one line of text, its focus and its display in step. Typing, pasting and backspace each
// build a whole new string and hand it to SetText, which applies the limit and reports a change.
// Focus is requested from the UI system, while OnFocusChanged records the result here and ends the
// edit.
void InputField::SetText(std::string text)
{
    if (CharacterLimit > 0) {
        auto wide = Utf8::Decode(text);
        if (wide.size() > static_cast<std::size_t>(CharacterLimit)) {
            wide.resize(static_cast<std::size_t>(CharacterLimit));
            text = Utf8::Encode(wide);
        }
    }
    // Compared after the cut, so typing into a full field raises no OnValueChanged.
    if (text == _text)
        return;
    _text = std::move(text);
    Refresh();
    OnValueChanged.Invoke(_text);
}

void InputField::ActivateInputField()
{
    if (!Interactable || !IsLive())
        return;
    if (auto* system = UiSystem::Current())
        system->SetFocus(this);
}

void InputField::DeactivateInputField()
{
    // Gives up the focus only if this field holds it, so disabling one field leaves another's
    // focus alone.
    if (auto* system = UiSystem::Current(); system && system->Focused() == this)
        system->SetFocus(nullptr);
}

void InputField::OnFocusChanged(bool focused)
{
    bool const was = _focused;
    _focused = focused;
    Refresh();
    if (was && !focused)
        OnEndEdit.Invoke(_text);
}

void InputField::OnDisable()
{
    DeactivateInputField();
}

void InputField::Append(std::string const& text)
{
    std::string next = _text;
    // Filtering byte by byte is sound in UTF-8: no multi-byte character contains the byte of a
    // line break. A pasted "ab\ncd" adds "abcd".
    for (char const c : text)
        if (c != '\n' && c != '\r')
            next.push_back(c);
    SetText(std::move(next));
}

void InputField::ProcessInput(InputEvent const& event)
{
    if (!_focused)
        return;
    if (event.Kind == InputKind::Text) {
        Append(event.Text);
        return;
    }
    switch (event.Key) {
    case KeyCode::Backspace: {
        std::string next = _text;
        Utf8::PopBack(next);
        SetText(std::move(next));
        break;
    }
    case KeyCode::Paste:
        Append(event.Text);
        break;
    case KeyCode::Enter: {
        // Copied before the focus goes, because an OnEndEdit handler may change the text and
        // OnSubmit must still get what was entered.
        std::string const submitted = _text;
        DeactivateInputField();
        OnSubmit.Invoke(submitted);
        break;
    }
    case KeyCode::Escape:
        DeactivateInputField();
        break;
    default:
        break;
    }
}

void InputField::Refresh()
{
    if (auto* text = TextComponent.Get())
        text->SetText(_focused ? _text + "|" : _text);
    if (auto* placeholder = Placeholder.Get())
        placeholder->SetEnabled(_text.empty() && !_focused);
}

} // namespace Platform::Ui
