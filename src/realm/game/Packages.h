// Packages: the package catalogue (altar creation, sacrifice, energy, evolution) and buying one.
#pragma once

#include "realm/rules/SeededRandom.h"
#include "realm/game/HeroStore.h"
#include "realm/game/Ledger.h"
#include "realm/rules/Language.h"
#include "realm/storage/Transaction.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Realm::Game {

struct HandedHero {
    std::string costItemId;
    std::string assetId;
};

struct PurchaseReward {
    std::vector<Sum> sums;
    std::vector<Hero> heroes;
};

// A package's cost and rewards are stored in their wire form. Hero cost items describe which
// heroes qualify by properties: a value ("stringValue", "intValue", "doubleValue") or
// "fromReference" to another cost item of the package, resolved as the client resolves it (the
// referenced item's own value); when the referenced item states no value, the hero handed over
// for that item is the reference.
class Packages {
public:
    static void Seed(Storage::Transaction& tx);
    // Packages of a category (all when empty) or one id, in display order.
    static std::vector<nlohmann::json> List(
        Storage::Transaction& tx, std::string const& category, std::optional<std::string> const& id, int take, Rules::Language language);
    static PurchaseReward Buy(Storage::Transaction& tx, std::string const& userId, std::string const& packageId,
        std::vector<HandedHero> const& heroes, Rules::SeededRandom& random);
    // A random hero of the catalogue matching a description's properties.
    static Hero CreateMatching(
        Storage::Transaction& tx, std::string const& userId, nlohmann::json const& properties, Rules::SeededRandom& random);
    // A random new hero of a rarity: level 1, evolution 0, multiplier 1 (sometimes 1.5).
    static Hero CreateOfRarity(Storage::Transaction& tx, std::string const& userId, std::string const& rarity, Rules::SeededRandom& random);
};

} // namespace Realm::Game
