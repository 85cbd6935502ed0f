// Chest: the battle chest; paws ("PVE") turn into chest FUR at UTC-aligned boundaries.
#pragma once

#include "realm/game/Ledger.h"
#include "realm/storage/Transaction.h"

#include <cstdint>
#include <vector>

namespace Realm::Game {

// Every credit of paws settles first, so the paws in the chest always arrived after the last
// boundary that was settled; settling at a later boundary converts them all, exactly as if the
// chest had been converted on time.
class Chest {
public:
    // The chest's balances as of now, without writing (conversion included).
    static std::vector<Sum> View(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix);
    static void Settle(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix);
    static void AddPaws(Storage::Transaction& tx, std::string const& userId, Amount paws, std::int64_t nowUnix);
    // Settles, then moves the chest's FUR to the player's main account; returns what moved.
    static std::vector<Sum> Collect(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix);

    static std::int64_t LastBoundary(std::int64_t nowUnix);
};

} // namespace Realm::Game
