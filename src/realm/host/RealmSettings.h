// RealmSettings: how one realm runs (database, address, token lifetimes, demo account).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Realm {

class IClock;

struct RealmSettings {
    std::string databasePath;
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = 0;
    int threads = 2;
    std::int64_t accessTokenLifetimeSeconds = 3600;
    std::int64_t authorizationCodeLifetimeSeconds = 60;
    unsigned pbkdf2Iterations = 120'000;
    std::string issuer = "runeholm-realm";
    std::string googleWebClientId = "runeholm-dev-google-client";
    // Seeded only when listening on loopback.
    std::string demoUsername = "demo";
    std::string demoPassword = "demo";
    bool logRequests = true;
    // Serve the development Google issuer under /identity/dev-google (the client's embedded realm).
    bool devGoogle = false;
    // Open HTTP connections at most; 0: derived from the open-file limit.
    int maxConnections = 0;
    // How often events committed by other processes (admin) are relayed; 0 turns the relay off.
    int outboxRelayMilliseconds = 1000;
    // Seed of the economy's random source (altar, packages, sacrifice, expeditions); none: a
    // secure seed at every start.
    std::optional<std::uint64_t> economySeed;
    // The packaged art set's images folder (hero portraits); missing or empty: procedural pictures.
    std::string artDir = "/usr/share/games/wesnoth/1.16/data/core/images";
    // Null: the wall clock. Tests pass a hand-driven one; it must outlive the host.
    IClock const* clock = nullptr;

    // RUNEHOLM_REALM_* environment variables over the defaults (see docs/realm.md).
    void ApplyEnvironment();
    bool IsLoopback() const;
};

} // namespace Realm
