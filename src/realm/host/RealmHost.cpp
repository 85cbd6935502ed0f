// RealmHost: assembly of the realm's parts, signing keys, seeding and the outbox relay.
#include "realm/host/RealmHost.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Random.h"
#include "realm/api/Router.h"
#include "realm/api/StaticFiles.h"
#include "realm/assets/ArtMap.h"
#include "realm/assets/HeroBundleBuilder.h"
#include "realm/game/EconomyRandom.h"
#include "realm/game/GameSchema.h"
#include "realm/game/Outbox.h"
#include "realm/game/StarterKit.h"
#include "realm/identity/IdentitySchema.h"
#include "realm/identity/IdentityService.h"
#include "realm/identity/UserDirectory.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace Realm {

// Builds a realm in its constructor in dependency order: clock, database and migrations, token
// service, users, identity, seed data, then static files, economy, router and HTTP server. The
// parts hold references to one another, and Parts declares each after those it refers to, so
// destruction starts at the server. Start opens the server and then a relay thread that calls the
// outbox relay on the shared database at an interval. Stop ends that thread before the server,
// using relayMutex, relayWake and the stopping flag.
struct RealmHost::Parts {
    Game::StarterKit starterKit;
    std::unique_ptr<Game::EconomyRandom> economy;
    std::unique_ptr<Identity::UserDirectory> users;
    std::unique_ptr<Identity::IdentityService> identity;
    std::unique_ptr<Api::StaticFiles> statics;
    std::unique_ptr<Api::Router> router;
    std::unique_ptr<Http::HttpServer> server;
    std::thread relay;
    std::mutex relayMutex;
    std::condition_variable relayWake;
    bool stopping = false;
};

namespace {
// Look-up and insert share one write transaction, so a name gets its key once and later starts
// read the same bytes back.
Platform::Crypto::Bytes SigningKey(Storage::Database& db, std::string const& name)
{
    return db.Write([&](Storage::Transaction& tx) {
        {
            // The inner scope ends the query before the INSERT below runs on the same transaction.
            auto rows = tx.Query("SELECT value FROM realm_settings WHERE key = ?1", name);
            if (rows.Next())
                return Platform::Crypto::Base64Decode(rows->Text(0));
        }
        auto key = Platform::Crypto::RandomBytes(32);
        tx.Execute("INSERT INTO realm_settings (key, value) VALUES (?1, ?2)", name, Platform::Crypto::Base64Encode(key));
        return key;
    });
}
} // namespace

void RealmHost::Log(std::string const& line)
{
    // Static, so that callers on all threads share one lock and their lines do not mix.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "realm: %s\n", line.c_str());
}

std::vector<Storage::Migration> RealmHost::Migrations()
{
    auto migrations = Identity::IdentityMigrations();
    for (auto& migration : Game::GameMigrations())
        migrations.push_back(std::move(migration));
    return migrations;
}

RealmHost::RealmHost(RealmSettings settings, std::vector<Storage::Migration> extraMigrations)
    : _settings(std::move(settings))
    , _parts(std::make_unique<Parts>())
{
    // _ownClock stays null when the caller supplies a clock; _clock points at the one in use
    // either way.
    if (_settings.clock) {
        _clock = _settings.clock;
    } else {
        _ownClock = std::make_unique<SystemClock>();
        _clock = _ownClock.get();
    }
    _db = std::make_unique<Storage::Database>(_settings.databasePath, _events);
    auto migrations = Migrations();
    for (auto& migration : extraMigrations)
        migrations.push_back(std::move(migration));
    // Must precede the SigningKey calls, which read and write realm_settings.
    _db->Migrate(migrations);

    Identity::TokenServiceOptions tokenOptions;
    tokenOptions.issuer = _settings.issuer;
    tokenOptions.googleIssuer = _settings.issuer + "/dev-google";
    tokenOptions.googleAudience = _settings.googleWebClientId;
    tokenOptions.accessTokenLifetime = std::chrono::seconds(_settings.accessTokenLifetimeSeconds);
    Identity::IdentityOptions identityOptions;
    // identityOptions exists this early only for its default refreshLifetime; its other fields are
    // filled in below, once the token service is built.
    tokenOptions.googleAccountLifetime = identityOptions.refreshLifetime;
    _tokens = std::make_unique<Identity::TokenService>(
        SigningKey(*_db, "jwt-signing-key"), SigningKey(*_db, "google-signing-key"), tokenOptions, *_clock);

    Parts& p = *_parts;
    p.users = std::make_unique<Identity::UserDirectory>(*_clock, _settings.pbkdf2Iterations, p.starterKit);
    identityOptions.codeLifetime = std::chrono::seconds(_settings.authorizationCodeLifetimeSeconds);
    identityOptions.devGoogle = _settings.devGoogle;
    identityOptions.antiForgeryKey = SigningKey(*_db, "antiforgery-key");
    p.identity = std::make_unique<Identity::IdentityService>(*_db, *_tokens, *p.users, *_clock, identityOptions);

    _db->Write([&](Storage::Transaction& tx) {
        Game::StarterKit::SeedCatalogue(tx);
        // The look-up keeps later starts from creating the account a second time. The catalogue is
        // seeded first, so it is in place when the account is created.
        if (_settings.IsLoopback() && !_settings.demoUsername.empty() && !p.users->FindByName(tx, _settings.demoUsername))
            p.users->CreateUser(tx, _settings.demoUsername, _settings.demoPassword, _settings.demoUsername + "@runeholm.local");
    });

    p.statics = std::make_unique<Api::StaticFiles>(*_db, [this] { return HeroBundle(); });
    // value_or evaluates its argument first, so SecureSeed runs even when a fixed seed is set, and
    // its result is then dropped.
    p.economy = std::make_unique<Game::EconomyRandom>(_settings.economySeed.value_or(Game::EconomyRandom::SecureSeed()));
    p.router = std::make_unique<Api::Router>(*_db, *_tokens, *p.identity, *p.statics, *_clock, *p.economy,
        _settings.logRequests ? Api::Router::LogSink(Log) : Api::Router::LogSink());
    Http::HttpServerOptions options;
    options.address = _settings.listenAddress;
    options.port = _settings.port;
    options.threads = _settings.threads;
    options.maxConnections = _settings.maxConnections;
    p.server = std::make_unique<Http::HttpServer>(*p.router, options);
}

RealmHost::~RealmHost()
{
    // Needed before the members go: destroying a std::thread that is still joinable terminates the
    // process.
    Stop();
}

std::vector<std::uint8_t> RealmHost::HeroBundle() const
{
    auto started = std::chrono::steady_clock::now();
    Assets::HeroBundleOptions options;
    options.artDir = _settings.artDir;
    // A missing art map is not fatal: the error is logged and Build still runs, with no art
    // folder.
    try {
        options.artMapText = Assets::ArtMap::LoadShippedText();
    } catch (std::exception const& e) {
        options.artDir.clear(); // no mapping: nothing to paint from
        Log(e.what());
    }
    // An empty path or ":memory:" names no file that a cache could be kept beside, so cachePrefix
    // stays unset.
    if (!_settings.databasePath.empty() && _settings.databasePath != ":memory:")
        options.cachePrefix = _settings.databasePath;
    auto bundle = Assets::HeroBundleBuilder::Build(options, Log);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    char line[160];
    std::snprintf(line, sizeof line, "hero pictures: %s bundle, %.1f MB, %s in %lld ms", bundle.painted ? "painted" : "procedural",
        static_cast<double>(bundle.bytes.size()) / (1024 * 1024), bundle.fromDisk ? "read from disk" : "built",
        static_cast<long long>(elapsed));
    Log(line);
    // A member of a local is not moved implicitly on return; without std::move the whole bundle
    // would be copied.
    return std::move(bundle.bytes);
}

// Call this before Start; the server throws std::logic_error afterwards.
void RealmHost::AddUpgradeHandler(std::string path, Http::UpgradeHandler handler)
{
    _parts->server->AddUpgradeHandler(std::move(path), std::move(handler));
}

void RealmHost::Start()
{
    Parts& p = *_parts;
    // Goes first: if binding fails it throws, and no relay thread is left behind.
    p.server->Start();
    p.stopping = false;
    if (_settings.outboxRelayMilliseconds <= 0)
        return;
    // Events committed by the admin command (another process) reach this realm's listeners.
    p.relay = std::thread([this, &p] {
        std::unique_lock lock(p.relayMutex);
        while (!p.stopping) {
            // The wait releases the mutex. A spurious wake-up only makes one relay pass run early.
            p.relayWake.wait_for(lock, std::chrono::milliseconds(_settings.outboxRelayMilliseconds));
            if (p.stopping)
                break;
            // Unlocked during the pass, so Stop can set the flag meanwhile; its join then waits
            // for the pass to finish.
            lock.unlock();
            // An exception leaving the thread function would end the process, so it is logged and
            // the next interval tries again.
            try {
                Game::Outbox::Relay(*_db);
            } catch (std::exception const& e) {
                Log(std::string("outbox relay: ") + e.what());
            }
            lock.lock();
        }
    });
}

void RealmHost::Stop()
{
    Parts& p = *_parts;
    {
        // Setting the flag under the mutex means the relay cannot check it, miss the notification
        // and then sleep a full interval.
        std::lock_guard lock(p.relayMutex);
        p.stopping = true;
    }
    p.relayWake.notify_all();
    // False when the relay is turned off or already joined, so Stop can be called again, as the
    // destructor does.
    if (p.relay.joinable())
        p.relay.join();
    if (p.server)
        p.server->Stop();
}

std::uint16_t RealmHost::Port() const
{
    return _parts->server->Port();
}

std::string RealmHost::BaseUrl() const
{
    std::string host
        = _settings.listenAddress.find(':') != std::string::npos ? "[" + _settings.listenAddress + "]" : _settings.listenAddress;
    return "http://" + host + ":" + std::to_string(Port());
}

} // namespace Realm
