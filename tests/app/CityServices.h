// What the City's profile needs from the project scope, for tests that build the scene without a
// server: a hub that never connects and a sign-out over a store of the test's own.
#pragma once

#include "api/GoogleAccountPrefsStore.h"
#include "api/LocalSignOut.h"
#include "core/EnvironmentConst.h"
#include "core/SecurePlayerPrefs.h"
#include "hubs/events/IEventsRepository.h"
#include "platform/di/Container.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/DesktopGoogleSignIn.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace AppTests {

// Connecting finishes at once and the handlers passed in are dropped, so a scene built on this hub
// never receives an event from it.
struct QuietHub final : Data::Repositories::IEventsRepository {
    int connects = 0;
    Platform::Async::Task<void> ConnectAndSubscribe() override
    {
        ++connects;
        co_return;
    }
    void CloseConnection() override { }
    void OnAccountListSumChanged(std::function<void(std::vector<Data::Models::EventsHub::AccountSumChangeModel> const&)>) override { }
    void OnExpeditionTickProcessed(std::function<void(Data::Models::EventsHub::ExpeditionTickProcessedModel const&)>) override { }
    void MaintenanceChanged(std::function<void(std::optional<Data::Models::EventsHub::MaintenanceModel> const&)>) override { }
};

// Members are built in the order they are declared, each from those above it: file path, engine
// store, secure store, Google accounts, Google sign-in, sign-out. Moving one up would hand it an
// object that does not exist yet.
struct CityServices {
    // The process id keeps test programs running side by side off each other's file: "city" in
    // process 4711 gives rh-city-4711.prefs. Two objects with one name in the same process would
    // share it.
    explicit CityServices(std::string const& name)
        : prefsFile(std::filesystem::temp_directory_path() / ("rh-" + name + "-" + std::to_string(getpid()) + ".prefs"))
    {
    }
    // Removing a file that was never written is not an error, so a test need not have saved
    // anything.
    ~CityServices() { std::filesystem::remove(prefsFile); }

    void BindHub(Platform::Di::Container& project) { project.Bind<Data::Repositories::IEventsRepository>().ToInstance(hub); }
    void BindSignOut(Platform::Di::Container& project) { project.Bind<Data::LocalSignOut>().ToInstance(signOut); }

    std::filesystem::path prefsFile;
    Platform::Engine::PlayerPrefs enginePrefs { prefsFile };
    Data::SecurePlayerPrefs securePrefs { enginePrefs, "city-services-phrase" };
    Data::GoogleAccountPrefsStore googleAccounts { securePrefs };
    Platform::Services::DesktopGoogleSignIn google { "", Data::EnvironmentConst::OAuthRedirectUrl(), googleAccounts, nullptr };
    Data::LocalSignOut signOut { securePrefs, enginePrefs, google };
    QuietHub hub;
};

} // namespace AppTests
