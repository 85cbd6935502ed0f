// HeroStore: a player's heroes as rows, as rule values, and in their wire form.
#pragma once

#include "realm/common/Amount.h"
#include "realm/rules/GameRules.h"
#include "realm/storage/Transaction.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Realm::Game {

struct Hero {
    std::string id;
    std::string userId;
    std::string name;
    std::string race;
    std::string ability;
    std::string rarity;
    double multiplier = 1;
    int evoLevel = 0;
    int level = 1;
    Amount experience;
    std::optional<std::string> lockReason; // "team" while its team is away

    Rules::RarityRule const& Rarity() const;
    Rules::Stats Stats() const;
    // A view of this hero for the rules; valid while the hero lives.
    Rules::HeroFacts Facts() const;
};

class HeroStore {
public:
    static std::vector<Hero> List(Storage::Transaction& tx, std::string const& userId);
    static std::optional<Hero> Find(Storage::Transaction& tx, std::string const& userId, std::string const& heroId);
    // Like Find, but refuses ("hero_not_found") a hero that is not the player's.
    static Hero Require(Storage::Transaction& tx, std::string const& userId, std::string const& heroId);
    static Hero Create(Storage::Transaction& tx, std::string const& userId, std::string const& name, std::string const& race,
        std::string const& ability, std::string const& rarity, double multiplier, int evoLevel, int level, Amount experience);
    static void Save(Storage::Transaction& tx, Hero const& hero);
    static void Delete(Storage::Transaction& tx, std::string const& heroId);
    // The team the hero is in, if any.
    static std::optional<std::string> TeamOf(Storage::Transaction& tx, std::string const& heroId);

    // The hero's wire form (HeroAsset), the one place it is written: straight into out as text
    // (the collection list is the realm's hottest answer), the experience as its exact decimal.
    static void AppendJson(std::string& out, Hero const& hero);
    static std::string WireJson(Hero const& hero);
    // The same wire form as a tree, for answers built as trees.
    static nlohmann::json StatsJson(Rules::Stats const& stats);
};

} // namespace Realm::Game
