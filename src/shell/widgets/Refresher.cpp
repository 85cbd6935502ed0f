// Refresher: the reset in its order.
#include "shell/widgets/Refresher.h"

#include "shell/widgets/FadeContent.h"
#include "shell/widgets/IRaceFilter.h"
#include "shell/widgets/Slide.h"

namespace UI {

// Runs the reset in a fixed order: panels on, panels off, filters, buttons, then the event, so
// listeners run after the other requests have been made. Empty references are skipped.
void Refresher::Refresh()
{
    for (auto& ref : _show)
        if (auto* object = ref.Get())
            object->SetActive(true);
    for (auto& ref : _hide) {
        auto* object = ref.Get();
        if (!object)
            continue;
        if (auto* slide = object->GetComponent<Slide>()) {
            // Hide fixes its target from the current direction, so the panel leaves by the side in
            // use and only later moves take the default one.
            slide->Hide();
            slide->SetToDefaultDir();
        } else if (auto* fade = object->GetComponent<FadeContent>()) {
            fade->Hide();
        } else {
            object->SetActive(false);
        }
    }
    for (auto& ref : _filters)
        if (auto* filter = dynamic_cast<IRaceFilter*>(ref.Get()))
            filter->ShowAllRaces();
    for (auto& ref : _buttonsPressed)
        if (auto* button = ref.Get())
            button->Press();
    for (auto& ref : _buttonsUnpressed)
        if (auto* button = ref.Get())
            button->Unpress();
    _event.Invoke();
}

} // namespace UI
