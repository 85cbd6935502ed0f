// RealmHubs: wiring the hubs into a realm host.
#include "realm/hubs/RealmHubs.h"

#include "realm/common/Clock.h"
#include "realm/host/RealmHost.h"

namespace Realm::Hubs {

namespace {

// Builds the hub service on the realm's clock, access tokens, events and battle book, the book
// serving both as the source of battles and as the sink of their outcomes.
HubServiceOptions WithRealmLog(HubServiceOptions options)
{
    if (!options.Log.HasSink())
        options.Log = HubLog(RealmHost::Log);
    return options;
}

} // namespace

// The book is declared ahead of the service, so it is built first and destroyed last.
RealmHubs::RealmHubs(RealmHost& realm, HubServiceOptions options)
    : _book(realm.Database(), realm.Clock())
    , _service(
          realm.Clock(),
          [&realm](std::string_view token) -> std::optional<std::string> {
              auto claims = realm.Tokens().VerifyAccessToken(token);
              return claims ? std::optional<std::string>(claims->userId) : std::nullopt;
          },
          _book, realm.Events(), nullptr, WithRealmLog(std::move(options)), &_book)
{
    // Upgrade paths go live here, on handlers that belong to the service.
    _service.Attach(
        [&realm](std::string path, Http::UpgradeHandler handler) { realm.AddUpgradeHandler(std::move(path), std::move(handler)); });
}

} // namespace Realm::Hubs
