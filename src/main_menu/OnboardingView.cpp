// OnboardingView: showing, paging and finishing the onboarding.
#include "main_menu/OnboardingView.h"

#include "core/PlayerPrefsKey.h"
#include "platform/engine/GameObject.h"

namespace Runeholm::UI::MainMenu {

// Shows the onboarding while the stored version differs from the dictionary's, and Skip stores
// that version so the next start keeps it hidden. Next and SetPage both change CurrentPage and
// redraw the indicators, but only Next scrolls the content.
void OnboardingView::Start()
{
    std::string const seen = Prefs->GetString(::Data::PlayerPrefsKey::TrainingVersion, "0");
    if (TrainingObj)
        TrainingObj->SetActive(Dic && seen != Dic->VersionOnBoarding);
}

void OnboardingView::SetPage(int NewPage)
{
    CurrentPage = NewPage;
    RefreshIndicators();
}

void OnboardingView::Next()
{
    // Pages count from 0: calls on 0 and 1 move to 1 and 2, and a call on 2 finishes through Skip.
    if (CurrentPage > 1) {
        Skip();
        return;
    }
    ++CurrentPage;
    if (SC)
        SC->ChangePos(CurrentPage);
    RefreshIndicators();
}

void OnboardingView::Skip()
{
    // Without a dictionary nothing is stored, yet the panel still closes.
    if (Dic)
        Prefs->SetString(::Data::PlayerPrefsKey::TrainingVersion, Dic->VersionOnBoarding);
    if (TrainingObj)
        TrainingObj->SetActive(false);
}

void OnboardingView::RefreshIndicators()
{
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i])
            Pages[i]->Sprite = static_cast<int>(i) == CurrentPage ? OnPage : OffPage;
}

void OnboardingView::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(TrainingObj);
    map.Remap(SC);
    for (auto& page : Pages)
        map.Remap(page);
}

} // namespace Runeholm::UI::MainMenu
