// MaintenanceModelWrapper: tick conversion and the two texts.
#include "main_menu/MaintenanceModelWrapper.h"

#include "main_menu/DateTimeText.h"
#include "shell/Settings.h"

namespace Runeholm::UI::MainMenu {

::Data::Models::EventsHub::MaintenanceModel const& MaintenanceModelWrapper::Source() const
{
    // Both times and both texts come through here, so they all throw without a model; callers
    // check IsPlanned first, as the maintenance screen's presenter does.
    if (!_source)
        throw std::logic_error("No maintenance data provided");
    return *_source;
}

std::time_t MaintenanceModelWrapper::NotBefore() const
{
    return DateTimeText::TicksToUnixSeconds(Source().NotBefore);
}

std::time_t MaintenanceModelWrapper::NotAfter() const
{
    return DateTimeText::TicksToUnixSeconds(Source().NotAfter);
}

std::string MaintenanceModelWrapper::PopupMessage() const
{
    // In this phrase {0} is the start and {1} the end, so the order of the list matters.
    return DateTimeText::FormatComposite(::UI::Settings::GetTranslatedPhraseIfPossible(PopupPhrase),
        { DateTimeText::LocalTime(NotBefore()), DateTimeText::LocalTime(NotAfter()) }, _culture);
}

std::string MaintenanceModelWrapper::ScreenMessage() const
{
    // Here {0} is the end, unlike in the popup phrase.
    return DateTimeText::FormatComposite(
        ::UI::Settings::GetTranslatedPhraseIfPossible(ScreenPhrase), { DateTimeText::LocalTime(NotAfter()) }, _culture);
}

} // namespace Runeholm::UI::MainMenu
