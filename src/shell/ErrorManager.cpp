// ErrorManager: showing, translating, sizing and copying.
#include "shell/ErrorManager.h"

#include "core/CustomLogger.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "shell/Settings.h"

#include <cmath>

namespace UI {

namespace {
// Shows the error popup and fits its window to the message. Error puts in the translated texts and
// resets FontSize and CanMakeLess, the two fields Update then reads frame by frame to decide
// whether the window shrinks or grows. The window therefore reaches its height over several
// frames, not inside Error. Awake registers the instance that Instance hands out.
Platform::Engine::Ref<ErrorManager> instance;
} // namespace

ErrorManager* ErrorManager::Instance()
{
    return instance.Get();
}

std::int32_t ErrorManager::RoundHalfToEven(double value)
{
    // nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

void ErrorManager::Awake()
{
    if (auto* other = instance.Get(); other && other != this && !other->GetGameObject().IsDestroyed()) {
        LoggerUtils::CustomLogger::LogError("More than one ErrorManager!");
        GetEngine().Destroy(GetGameObject());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(GetGameObject());
    if (auto* canvas = Canvas.Get())
        GetEngine().DontDestroyOnLoad(canvas->GetGameObject());
}

void ErrorManager::Error(std::string const& Text, std::string const& HeaderText)
{
    if (auto* popup = ErrorObj.Get())
        popup->SetActive(true);
    if (auto* header = Header.Get())
        header->SetText(Settings::GetTranslatedPhraseIfPossible(HeaderText.empty() ? "Error" : HeaderText));
    if (auto* description = Description.Get())
        description->SetText(Settings::GetTranslatedPhraseIfPossible(Text));
    // Lets the new message shrink the window; the 0 below makes Update take the next non-zero size
    // as a change, even one equal to the last message's.
    CanMakeLess = true;
    FontSize = 0;
}

void ErrorManager::Copy()
{
    auto* description = Description.Get();
    auto* system = Platform::Ui::UiSystem::Current();
    if (description && system && system->Shell())
        system->Shell()->SetClipboardText(description->GetText());
}

void ErrorManager::Update(double)
{
    auto* popup = ErrorObj.Get();
    auto* description = Description.Get();
    auto* window = Window.Get();
    auto* canvas = Canvas.Get();
    if (!popup || !popup->ActiveInHierarchy() || !description || !window || !canvas)
        return;
    auto const* canvasComponent = canvas->GetGameObject().GetComponentInParent<Platform::Ui::Canvas>();
    float const scale = canvasComponent ? canvasComponent->ScaleFactor() : 1.f;
    // Takes the canvas scale out before comparing with MaxFontSize: 214 at scale 2 gives 107.
    std::int32_t const observed = RoundHalfToEven(description->FontSizeUsedForBestFit() / scale);
    if (observed == FontSize)
        return;
    FontSize = observed;
    float const canvasHeight = canvas->Size().Y;
    if (CanMakeLess && observed == MaxFontSize) {
        window->SetHeight(canvasHeight + canvasHeight * -0.66f);
        return;
    }
    // On a canvas 1000 high, growth from 340 runs 440, 540, 640, 740, 840, as 740 is still below
    // 800. Clearing CanMakeLess keeps a text that regains full size from shrinking the window
    // again.
    if (window->Size().Y < canvasHeight + canvasHeight * -0.2f) {
        CanMakeLess = false;
        window->SetHeight(window->Size().Y + canvasHeight * 0.1f);
    }
}

} // namespace UI
