// PlayerStepRequest: one move (target enemy, dragged path, abilities), the argument of the "Step" call.
#pragma once

#include "hubs/pve/FieldIndex.h"
#include "hubs/pve/HeroStepRequest.h"
#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

class PlayerStepRequest {
public:
    PlayerStepRequest(std::int32_t enemy, FieldIndex item, std::vector<FieldIndex> path, std::vector<HeroStepRequest> heroes)
        : Enemy(enemy)
        , Item(item)
        , Path(std::move(path))
        , Heroes(std::move(heroes))
    {
    }

    std::int32_t Enemy;
    FieldIndex Item; // where the drag began
    std::vector<FieldIndex> const Path; // the cells entered, in order; empty for no move
    std::vector<HeroStepRequest> const Heroes;

    // цель: 2; ход: [4,1] => [4,2] => [3,2]; активация: 0:True,
    std::string ToString() const;
    // [enemy, [row, column], [[row, column]…], [[index, activate]…]].
    Platform::Net::MsgpackValue::List ToMsgpack() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Enemy", &PlayerStepRequest::Enemy), Field("Item", &PlayerStepRequest::Item),
            Field("Path", &PlayerStepRequest::Path), Field("Heroes", &PlayerStepRequest::Heroes));
    }
};

} // namespace Data::Models::PveHub
