// RealmBattleBook: battle sessions read from and booked into the realm's database.
#pragma once

#include "realm/hubs/PveSession.h"

namespace Realm::Storage {
class Database;
}

namespace Realm {
class IClock;
}

namespace Realm::Hubs {

// Load turns a session row that "/api/v1/pve/start" wrote into a battle: the team's heroes as
// they are now, the enemies the battle rules make for the difficulty, the difficulty's rewards
// and the multiplier bought with the energy. The row becomes "running"; a row that is not
// "created" or "running" is not loaded again. Book writes the reward in one transaction:
// experience into every hero of the team, paws into the chest, the new hero the battle's reward
// drew (the rules' chance, name and multiplier), and the row's status ("won" or "lost"), reward
// and end time.
class RealmBattleBook final : public IPveSessionSource, public IPveOutcomeSink {
public:
    RealmBattleBook(Storage::Database& db, const Realm::IClock& clock)
        : _db(db)
        , _clock(clock)
    {
    }

    std::optional<PveSessionSpec> Load(const std::string& token) override;
    void Book(const PveOutcome& outcome) override;

private:
    Storage::Database& _db;
    const Realm::IClock& _clock;
};

} // namespace Realm::Hubs
