// Reward: what a finished battle earns, before it is booked.
#pragma once

#include "realm/battle/SeededRandom.h"

#include <cstddef>

namespace Realm::Battle {

// The difficulty's figures and the energy multiplier chosen at the start.
struct RewardRules {
    double WonAssetExperience = 0;
    double LoseAssetExperience = 0;
    double WonReward = 0; // paws for a won battle
    double Multiplier = 1; // the energy multiplier; 1 when no energy was spent
    double NewHeroChance = 0; // chance of a new hero after a won battle, 0 to 1
};

struct BattleReward {
    double ExperiencePerHero = 0; // "EXP" for every hero of the team, dead or alive
    double Paws = 0; // "PVE" into the chest account
    bool NewHero = false;
    // With a new hero: its entry in the hero name catalogue and its birth multiplier.
    std::size_t NewHeroEntry = 0;
    double NewHeroMultiplier = 1;
};

class Reward {
public:
    // Experience and paws scale with the multiplier; a lost battle earns experience only. The
    // new-hero draws (whether, which name, which birth multiplier) are taken from the battle's
    // random source only after a win, so a loss leaves the source as it was.
    static BattleReward For(bool won, const RewardRules& rules, SeededRandom& random);
};

} // namespace Realm::Battle
