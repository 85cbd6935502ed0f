// MaintenanceModelWrapper: the server's maintenance model as the tests and texts the screens use.
#pragma once

#include "api/models/MaintenanceModel.h"
#include "main_menu/CultureDateNames.h"

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

namespace Runeholm::UI::MainMenu {

// An absent model means no maintenance is planned. Times are shown in the device's time zone with
// the month names of its culture.
class MaintenanceModelWrapper {
public:
    explicit MaintenanceModelWrapper(
        std::optional<::Data::Models::EventsHub::MaintenanceModel> source, CultureDateNames culture = CultureDateNames::Current())
        : _source(std::move(source))
        , _culture(std::move(culture))
    {
    }

    bool IsPlanned() const { return _source.has_value(); }
    bool IsStarted() const { return _source && _source->IsStarted; }

    // Unix seconds (UTC); without a model: std::logic_error "No maintenance data provided".
    std::time_t NotBefore() const;
    std::time_t NotAfter() const;

    // The announcement of a planned maintenance, and the text of the maintenance screen.
    std::string PopupMessage() const;
    std::string ScreenMessage() const;

    static constexpr char const* PopupPhrase
        = "Внимание! {0:d MMMMM} в {0:hh:mm} запланировано начало технических работ. Окончание в {1: hh:mm d MMMM}.";
    static constexpr char const* ScreenPhrase = "Проводятся технические работы. Мы вернемся в {0:hh:mm d MMMM}!";

private:
    ::Data::Models::EventsHub::MaintenanceModel const& Source() const;

    std::optional<::Data::Models::EventsHub::MaintenanceModel> _source;
    CultureDateNames _culture;
};

} // namespace Runeholm::UI::MainMenu
