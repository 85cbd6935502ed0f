// CityMenuView: forwarding an entry's tap to the view manager.
#include "city/CityMenuView.h"

#include "core/CustomLogger.h"
#include "platform/di/Container.h"

#include <exception>

namespace UI::City {

// Opens a screen through the view manager taken at injection, and turns a failure to show it into
// a log entry and an error popup instead of letting the exception escape.
void CityMenuView::Inject(Platform::Di::Container& container)
{
    _viewManager = &container.Resolve<IViewManager>();
}

void CityMenuView::Open(ViewKey screen)
{
    // Without an injected view manager a tap does nothing.
    if (!_viewManager)
        return;
    try {
        _viewManager->ShowView(screen);
    } catch (std::exception const& failure) {
        LoggerUtils::CustomLogger::LogError(failure.what());
        ShowError(failure.what(), "");
    }
}

} // namespace UI::City
