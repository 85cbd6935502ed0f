// OnboardingView: the three onboarding pages, shown until the player has seen the current version.
#pragma once

#include "collection/Dictionary.h"
#include "platform/engine/Component.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "shell/widgets/SwipeContent.h"

#include <cstdint>
#include <vector>

namespace Runeholm::UI::MainMenu {

// The stored version lives in the engine's plain store ("TrainingVersion", "0" when absent) and
// survives logout.
class OnboardingView final : public Platform::Engine::Cloneable<OnboardingView, Platform::Engine::Component> {
public:
    ::UI::Dictionary* Dic = nullptr;
    Platform::Engine::Ref<Platform::Engine::GameObject> TrainingObj;
    Platform::Engine::Ref<::UI::SwipeContent> SC;
    std::vector<Platform::Engine::Ref<Platform::Ui::Image>> Pages;
    Platform::Ui::Sprite OnPage;
    Platform::Ui::Sprite OffPage;
    std::int32_t CurrentPage = 0;
    Platform::Engine::PlayerPrefs* Prefs = &Platform::Engine::PlayerPrefs::Default();

    void SetPage(int NewPage);
    void Next();
    void Skip();
    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Start() override;

private:
    void RefreshIndicators();
};

} // namespace Runeholm::UI::MainMenu
