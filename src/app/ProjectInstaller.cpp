// ProjectInstaller: project-wide single instances, in their binding order.
#include "app/ProjectInstaller.h"

#include "core/FileIO.h"
#include "core/SecurePlayerPrefs.h"
#include "platform/services/DesktopFirebase.h"
#include "shell/ScenesController.h"

namespace Runeholm::Injections {

void ProjectInstaller::InstallBindings(Platform::Di::Container& container)
{
    // 1.
    container.Bind<IScenesController>().To<ScenesController>();
    // 2. IHttpResponseHandler -> HttpResponseHandler
    // 3.
    container.Bind<Data::IPlayerPrefs>().To<Data::SecurePlayerPrefs>();
    // 4. Sign in with Apple manager (only where the platform supports it; a desktop does not)
    // Firebase as this platform has it: on the desktop a stand-in whose push messages stay off.
    container.Bind<Platform::Services::IFirebase>().To<Platform::Services::DesktopFirebase>();
    // 5. SessionHandler -> itself
    // 6. the HTTP client -> made by HttpClientFactory
    // 7.
    container.Bind<Data::IFileIO>().To<Data::FileIO>();
    // 8. EventsHubConnectionFactory -> itself
    // 9. IEventsHub -> EventsHub
    // 10. IEventsRepository -> EventsRepository
    // 11. IMaintenanceRepository -> MaintenanceRepository
    // 12. IViewManager -> the scene object tagged "ViewManager" (DiContainerExtensions::ToSceneInstanceByTag)
    // 13. IMaintenanceScreenPresenter -> MaintenanceScreenPresenter
}

} // namespace Runeholm::Injections
