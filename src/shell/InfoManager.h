// InfoManager: the one information popup, and waiting until the player has closed it.
#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace UI {

// The popup is PopupObj (this object when unset); its own close button hides it. One live
// instance; a second logs "More than one InfoManager!" and destroys its object. The first hides
// its popup at once.
class InfoManager final : public Platform::Engine::Cloneable<InfoManager> {
public:
    static constexpr double PollInterval = 0.015;

    Platform::Engine::Ref<Platform::Ui::Text> _descriptionLabel;
    Platform::Engine::Ref<Platform::Engine::GameObject> PopupObj;

    static InfoManager* Instance();

    void Info(std::string const& text);
    void InfoWithoutTranslate(std::string const& text);
    // Shows the translated text; completes once the popup is closed.
    Platform::Async::Task<void> ConfirmInfoAsync(std::string text);
    // Completes once the popup is no longer shown, looking every 15 ms of engine time.
    Platform::Async::Task<void> WaitForConfirmationAsync();

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        map.Remap(_descriptionLabel);
        map.Remap(PopupObj);
    }

protected:
    void Awake() override;

private:
    Platform::Engine::GameObject* Popup() const;
};

} // namespace UI
