// ConsoleToGUIDrawer: draws the on-screen log console as an editable text area at the screen's top.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/InputField.h"

namespace DebugStuff {

// Put it on the console's object: while that object is active it shows the console's text in an
// overlay canvas above everything (x 10, y 10, the screen's width less 10, a tenth of its height,
// in window pixels), and an edit of the text is written back into the console.
class ConsoleToGUIDrawer final : public Platform::Engine::Cloneable<ConsoleToGUIDrawer> {
public:
    static constexpr int SortOrder = 1000;

    ConsoleToGUIDrawer() = default;
    // A copy builds its own overlay.
    ConsoleToGUIDrawer(ConsoleToGUIDrawer const& other)
        : Cloneable(other)
    {
    }

    Platform::Ui::InputField* Field() const { return _field.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(double dt) override;
    void OnDestroy() override;

private:
    void Place();
    Platform::Engine::Ref<Platform::Engine::GameObject> _overlay;
    Platform::Engine::Ref<Platform::Engine::GameObject> _area;
    Platform::Engine::Ref<Platform::Ui::InputField> _field;
    Platform::Engine::Ref<Platform::Ui::Text> _text;
};

} // namespace DebugStuff
