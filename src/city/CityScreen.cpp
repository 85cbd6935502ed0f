// CityScreen: closing through the view manager and leaving with the City.
#include "city/CityScreen.h"

#include "platform/di/Container.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"

namespace UI::City {

// Removes a City screen in two ways: its button hides the view by key through the view manager,
// while a check in Update destroys the object once its City root is gone.
void CityScreen::Inject(Platform::Di::Container& container)
{
    _viewManager = &container.Resolve<IViewManager>();
}

void CityScreen::Awake()
{
    if (auto* button = _closeButton.Get())
        button->OnClick.AddListener([this] { Close(); });
}

void CityScreen::Close()
{
    if (_viewManager)
        _viewManager->HideView(_key);
}

void CityScreen::Update(double)
{
    // A target without a live reference means the root was set and has since been destroyed, so a
    // screen with no root assigned stays; IsDestroyed prevents a second Destroy.
    if (_city.Target() && !_city && !GetGameObject().IsDestroyed())
        GetEngine().Destroy(GetGameObject());
}

void CityScreen::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(_closeButton);
    map.Remap(_city);
}

} // namespace UI::City
