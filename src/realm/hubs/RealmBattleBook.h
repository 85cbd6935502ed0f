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
// they are now, three enemies made for the difficulty (together about its recommended power,
// a quarter of it as each one's health and a fortieth as its attack), the difficulty's rewards
// and the multiplier bought with the energy. The row becomes "running"; a row that is not
// "created" or "running" is not loaded again. Book writes the reward in one transaction:
// experience into every hero of the team, paws into the chest, a new hero (one win in ten), and
// the row's status ("won" or "lost"), reward and end time.
class RealmBattleBook final : public IPveSessionSource, public IPveOutcomeSink {
public:
    static constexpr double NewHeroChance = 0.1;
    static constexpr int EnemyCount = 3;

    RealmBattleBook(Storage::Database& db, const Realm::IClock& clock) : _db(db), _clock(clock) {}

    std::optional<PveSessionSpec> Load(const std::string& token) override;
    void Book(const PveOutcome& outcome) override;

private:
    Storage::Database& _db;
    const Realm::IClock& _clock;
};

} // namespace Realm::Hubs
