// InfoManager: showing and the confirmation wait.
#include "shell/InfoManager.h"

#include "core/CustomLogger.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/engine/Engine.h"
#include "shell/Settings.h"

namespace UI {

namespace {
// Treats the popup object's active flag as the whole state: showing sets it, the close button
// clears it, and the waiting coroutine polls it until it is off. No result is passed back, so a
// waiter learns only that the popup is gone.
Platform::Engine::Ref<InfoManager> instance;
} // namespace

InfoManager* InfoManager::Instance()
{
    return instance.Get();
}

Platform::Engine::GameObject* InfoManager::Popup() const
{
    auto* popup = PopupObj.Get();
    return popup ? popup : &GetGameObject();
}

void InfoManager::Awake()
{
    // An earlier instance whose object is already marked destroyed does not count, so a new one
    // can take over from it.
    if (auto* other = instance.Get(); other && other != this && !other->GetGameObject().IsDestroyed()) {
        LoggerUtils::CustomLogger::LogError("More than one InfoManager!");
        GetEngine().Destroy(GetGameObject());
        return;
    }
    instance = this;
    Popup()->SetActive(false);
}

void InfoManager::Info(std::string const& text)
{
    InfoWithoutTranslate(Settings::GetTranslatedPhraseIfPossible(text));
}

void InfoManager::InfoWithoutTranslate(std::string const& text)
{
    Popup()->SetActive(true);
    if (auto* label = _descriptionLabel.Get())
        label->SetText(text);
}

Platform::Async::Task<void> InfoManager::WaitForConfirmationAsync()
{
    // The popup may go with its scene; a vanished popup counts as closed.
    Platform::Engine::Ref<Platform::Engine::GameObject> popup = Popup();
    auto& dispatcher = GetEngine().Dispatcher();
    // The flag is tested before the first delay, so a popup that is already closed completes
    // without waiting.
    while (true) {
        auto* object = popup.Get();
        if (!object || !object->ActiveSelf() || object->IsDestroyed())
            co_return;
        co_await Platform::Async::Delay(PollInterval, dispatcher);
    }
}

Platform::Async::Task<void> InfoManager::ConfirmInfoAsync(std::string text)
{
    // Must come before the wait: with the popup still hidden, the wait would complete at once.
    Info(text);
    co_await WaitForConfirmationAsync();
}

} // namespace UI
