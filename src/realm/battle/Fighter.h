// Fighter: one hero in a battle, on either side.
#pragma once

#include <string>

namespace Realm::Battle {

struct FighterStats {
    int Level = 1;
    int Attack = 0;
    int Health = 1; // maximum health
    int Recovery = 0; // healing per three hearts matched
};

struct Fighter {
    int Index = 0;
    std::string AssetId; // the player's hero asset; empty for enemies
    std::string Name;
    std::string Race;
    FighterStats Stats;
    std::string Ability;
    int EvoLevel = 0;
    double Multiplier = 1.0;
    std::string Rarity;
    int CurrentHealth = 1;
    int CooldownTurn = 0; // steps until its ability is ready
    int StunnedTurn = 0; // the turn in which its attack is lost (headache)

    bool Alive() const { return CurrentHealth > 0; }
};

} // namespace Realm::Battle
