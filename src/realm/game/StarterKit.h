// StarterKit: what a new player owns (accounts and balances, twenty heroes, three teams), and the
// first-start seeding of the realm's catalogue.
#pragma once

#include "realm/identity/IPlayerProvisioner.h"

namespace Realm::Game {

class StarterKit final : public Identity::IPlayerProvisioner {
public:
    void Provision(Storage::Transaction& tx, std::string const& userId) override;

    // Hero names, abilities and packages, once per database.
    static void SeedCatalogue(Storage::Transaction& tx);
};

} // namespace Realm::Game
