// StepActions: the attacks, heals and abilities of one step, in the order the client shows them.
#pragma once

#include "realm/battle/ColourTable.h"
#include "realm/battle/Fighter.h"
#include "realm/battle/Match.h"
#include "realm/battle/Step.h"

#include <optional>
#include <string>
#include <vector>

namespace Realm::Battle {

// Order: the player's heroes whose race matched attack (once each, scaled by the crystals of
// their race removed over the whole cascade divided by three), hearts heal every living hero
// (recovery scaled the same way), the player's activated abilities, the enemies' ready abilities,
// then every living enemy attacks the hero at its own position, or the living hero with the
// lowest health when that one is dead. The step stops at the first action that ends the battle.
// Cooldowns advance at the end of the step.
class StepActions {
public:
    StepActions(std::vector<Fighter>& player, std::vector<Fighter>& enemies, const ColourTable& colours, int turn);

    std::vector<Action> Run(const std::vector<Stage>& stages, int chosenEnemy, const std::vector<int>& activated);
    std::optional<std::string> Outcome() const;

private:
    struct Side {
        std::vector<Fighter>* Army;
        bool IsPlayer;
        bool Shielded = false;
        std::vector<bool> Dodging;
    };

    Side& Own(bool isPlayer) { return isPlayer ? _playerSide : _enemySide; }
    Side& Foes(bool isPlayer) { return isPlayer ? _enemySide : _playerSide; }
    bool Over() const;
    int PlayerTarget(int chosen) const;
    int EnemyTarget(int enemyIndex) const;
    int TargetOf(bool isPlayer, int index, int chosenEnemy) const;

    void Strike(bool isPlayer, int index, int target, int amount, double multiplier, bool usedAbility);
    int Heal(bool isPlayer, int index, int target, int amount, double multiplier, bool usedAbility);
    void Fire(bool isPlayer, int index, int chosenEnemy);

    Side _playerSide;
    Side _enemySide;
    const ColourTable& _colours;
    int _turn;
    bool _heartsBlocked = false;
    std::vector<Action> _actions;
};

} // namespace Realm::Battle
