// realm-bench-seed: prepares a realm database for the load benchmark (a player with N heroes)
// and prints an access token for that player.
#include "realm/game/HeroStore.h"
#include "realm/host/RealmHost.h"
#include "realm/rules/Catalogue.h"

#include <cstdio>
#include <string>

// Opens the database through the realm host, tops up the heroes of the user 'demo' in one write
// and prints a token. The token is all it writes to standard output itself; usage goes to standard
// error.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: realm-bench-seed DATABASE HEROES\n");
        return 2;
    }
    Realm::RealmSettings settings;
    settings.databasePath = argv[1];
    settings.pbkdf2Iterations = 1000;
    settings.logRequests = false;
    Realm::RealmHost realm(settings);
    int wanted = std::stoi(argv[2]);
    std::string userId = realm.Database().Write([&](Realm::Storage::Transaction& tx) {
        std::string id;
        {
            auto rows = tx.Query("SELECT id FROM users WHERE username = 'demo'");
            // Relies on the user being there once the host has opened the database.
            rows.Next();
            id = rows->Text(0);
        }
        int have = static_cast<int>(Realm::Game::HeroStore::List(tx, id).size());
        auto const& names = Realm::Rules::HeroNames();
        // Adds just the missing heroes: with 3 present and 5 wanted, i runs over 3 and 4. A second
        // run with the same number adds none.
        for (int i = have; i < wanted; ++i) {
            auto const& entry = names[static_cast<size_t>(i) % names.size()];
            Realm::Game::HeroStore::Create(
                tx, id, entry.name, entry.race, entry.ability, entry.rarity, 1.0, i % 3, 1 + i % 10, Realm::Amount::Whole(i * 11));
        }
        return id;
    });
    std::printf("%s\n", realm.Tokens().IssueAccessToken(userId).token.c_str());
    return 0;
}
