// GameStateChange: the typed news a GameState operation raises, one value per change.
#pragma once

#include "api/models/ValueTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace UI {

// Which ledger account a balance belongs to.
enum class BalanceAccount { Main, Chest };

// How a list of the state changed; `All` means the whole list was replaced.
enum class ListChange { Added, Replaced, Removed, All };

// The start-up load replaced everything.
struct LoadApplied {
    bool operator==(LoadApplied const&) const = default;
};

struct BalanceChanged {
    BalanceAccount Account = BalanceAccount::Main;
    std::string Currency;
    Data::Decimal Amount;
    bool operator==(BalanceChanged const&) const = default;
};

// Heroes by their server id; empty with `All`.
struct HeroesChanged {
    ListChange Kind = ListChange::All;
    std::vector<Data::Guid> HeroIds;
    bool operator==(HeroesChanged const&) const = default;
};

// One team (or, with `All`, the whole list).
struct TeamsChanged {
    ListChange Kind = ListChange::All;
    Data::Guid TeamId;
    bool operator==(TeamsChanged const&) const = default;
};

struct TeamLockChanged {
    Data::Guid TeamId;
    bool Locked = false;
    bool operator==(TeamLockChanged const&) const = default;
};

struct ExpeditionsChanged {
    ListChange Kind = ListChange::All;
    Data::Guid ExpeditionId;
    bool operator==(ExpeditionsChanged const&) const = default;
};

struct NicknameChanged {
    std::string Nickname;
    bool operator==(NicknameChanged const&) const = default;
};

struct ServerOffsetChanged {
    std::int32_t Seconds = 0;
    bool operator==(ServerOffsetChanged const&) const = default;
};

// The hero portraits of the picture bundle arrived (GameState::HeroIcons was filled); raised once
// per signed-in player. Cards built before it look their portrait up again.
struct HeroIconsArrived {
    std::size_t Count = 0;
    bool operator==(HeroIconsArrived const&) const = default;
};

using GameStateChange = std::variant<LoadApplied, BalanceChanged, HeroesChanged, TeamsChanged, TeamLockChanged, ExpeditionsChanged,
    NicknameChanged, ServerOffsetChanged, HeroIconsArrived>;

} // namespace UI
