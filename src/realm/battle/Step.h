// Step: a move as the client sends it, and the resolution the realm answers with.
#pragma once

#include "realm/battle/Cell.h"
#include "realm/battle/Match.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Realm::Battle {

struct HeroActivation {
    int Index = 0;
    bool Activate = false;
};

struct StepRequest {
    int Enemy = 0;
    Cell Item;
    std::vector<Cell> Path;
    std::vector<HeroActivation> Heroes;
};

struct Action {
    bool IsPlayer = false;
    int Index = 0;
    bool IsPlayerTarget = false;
    int Target = 0;
    double Multiplier = 1.0;
    int Change = 0; // negative is damage, positive healing
    int Health = 0; // the target's health after the action
    bool UsedAbility = false;
};

struct AbilityState {
    int Index = 0;
    int CooldownTurn = 0;
    bool CanActivate = false; // ready for the next step
    bool WillBeActivated = false; // fires next step without being asked (enemies)
};

struct StepResult {
    int Turn = 0;
    std::int64_t TimeMicroseconds = 0;
    std::vector<Stage> Changes;
    std::vector<Action> Actions;
    std::optional<std::string> Result; // "win", "lose" or none while the battle goes on
    std::vector<AbilityState> PlayerAbilities;
    std::vector<AbilityState> EnemyAbilities;
    std::vector<int> AbilityActions; // player positions whose ability acted
    bool Timeout = false;
};

} // namespace Realm::Battle
