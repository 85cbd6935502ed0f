// FadeContent: fades a panel and every image and text under it in or out.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/widgets/WidgetState.h"

#include <vector>

namespace UI {

// The targets and their full colours are collected on first use; CheckNewContent adds new children
// (freshly made cards) while known targets keep the colour first recorded. While it moves it holds
// the input blocker (when UseHook). Disabled mid-animation, it jumps to the end.
class FadeContent final : public Platform::Engine::Cloneable<FadeContent> {
public:
    using State = WidgetState;
    struct ImageForFade {
        Platform::Engine::Ref<Platform::Ui::Image> Target;
        Platform::Ui::Color MaxColor;
    };
    struct TextForFade {
        Platform::Engine::Ref<Platform::Ui::Text> Target;
        Platform::Ui::Color MaxColor;
    };

    float Duration = 0.32f;
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> ActiveOnShow;
    std::vector<Platform::Engine::Ref<Platform::Engine::GameObject>> DeactiveOnShow;
    bool IsInited = false;
    float Timer = 0;
    std::vector<ImageForFade> Images;
    std::vector<TextForFade> Textes;
    State IsMoving = State::Nothing;
    bool UseHook = true;

    void Show();
    void Hide();
    void ShowImmediatelly();
    void CheckNewContent();
    void PrepareContent(Platform::Engine::GameObject& parent);

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

protected:
    void Update(double dt) override;
    void OnDisable() override;

private:
    void Collect();
    void SetAlphaFraction(float fraction);
    void ApplyShowLists();
    void Finish();
};

} // namespace UI
