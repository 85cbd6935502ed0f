// HeroGrowth: the rules of hero growth applied to a player's collection (level-up, feeding, evolution, sacrifice, the altar).
#pragma once

#include "realm/game/HeroStore.h"
#include "realm/rules/GameRules.h"
#include "realm/rules/SeededRandom.h"
#include "realm/storage/Transaction.h"

#include <string>

namespace Realm::Game {

// Each call checks the heroes it takes (the player's, free, out of teams when consumed), lets
// the rules decide, and books prices, rewards and the changed heroes in the caller's
// transaction; a refusal leaves everything as it was.
class HeroGrowth {
public:
    struct LevelledUp {
        Rules::Stats stats;
        Amount furCost;
    };
    static LevelledUp LevelUp(Storage::Transaction& tx, std::string const& userId, std::string const& heroId, int levels);

    struct Fed {
        Rules::Stats stats;
        Amount experience;
    };
    static Fed Feed(Storage::Transaction& tx, std::string const& userId, std::string const& heroId, std::string const& foodId);

    // The evolved hero, read back.
    static Hero Evolve(Storage::Transaction& tx, std::string const& userId, std::string const& heroId, std::string const& firstId,
        std::string const& secondId);

    static Rules::SacrificeOutcome Sacrifice(
        Storage::Transaction& tx, std::string const& userId, std::string const& heroId, Rules::SeededRandom& random);

    static Hero CreateOnAltar(Storage::Transaction& tx, std::string const& userId, std::string const& rarity, Rules::SeededRandom& random);
};

} // namespace Realm::Game
