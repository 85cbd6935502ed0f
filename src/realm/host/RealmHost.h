// RealmHost: one running realm: database, identity, game server, static files and the HTTP front.
#pragma once

#include "realm/events/RealmEvents.h"
#include "realm/host/RealmSettings.h"
#include "realm/http/HttpServer.h"
#include "realm/identity/TokenService.h"
#include "realm/storage/Database.h"
#include "realm/storage/Migration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Realm {

namespace Api {
class Router;
}

// Construction opens the database, applies every migration (the realm's and the extra ones, in
// that order), creates the signing keys on first start and seeds the catalogue and, on loopback,
// the demo account. Start binds the front; Stop ends it. Database, Events and Tokens are ready
// after construction, so hubs can be built and registered before Start.
class RealmHost {
public:
    explicit RealmHost(RealmSettings settings, std::vector<Storage::Migration> extraMigrations = {});
    ~RealmHost();

    void AddUpgradeHandler(std::string path, Http::UpgradeHandler handler);
    void Start();
    void Stop();

    std::string BaseUrl() const;
    std::uint16_t Port() const;
    Storage::Database& Database() { return *_db; }
    Events::RealmEvents& Events() { return _events; }
    Identity::TokenService const& Tokens() const { return *_tokens; }
    IClock const& Clock() const { return *_clock; }
    RealmSettings const& Settings() const { return _settings; }

    // One line of the realm's log (stderr, "realm: " first); safe from any thread.
    static void Log(std::string const& line);

    // The realm's own schema, for tools that open a database without running a realm.
    static std::vector<Storage::Migration> Migrations();

private:
    struct Parts;

    // The hero picture bundle: painted from the art set (kept beside the database) or procedural;
    // logs its size and build time.
    std::vector<std::uint8_t> HeroBundle() const;

    RealmSettings _settings;
    std::unique_ptr<IClock> _ownClock;
    IClock const* _clock;
    Events::RealmEvents _events;
    std::unique_ptr<Storage::Database> _db;
    std::unique_ptr<Identity::TokenService> _tokens;
    std::unique_ptr<Parts> _parts;
};

} // namespace Realm
