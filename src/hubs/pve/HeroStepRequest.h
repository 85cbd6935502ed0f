// HeroStepRequest: one ability the player asks to activate in a move.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct HeroStepRequest {
    std::int32_t Index = 0;
    bool Activate = false;

    HeroStepRequest() = default;
    HeroStepRequest(std::int32_t index, bool activate)
        : Index(index)
        , Activate(activate)
    {
    }

    // "0:True" for hero 0 with activation.
    std::string ToString() const;
    // [index, activate].
    Platform::Net::MsgpackValue::List toMsgpack() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Index", &HeroStepRequest::Index), Field("Activate", &HeroStepRequest::Activate));
    }

    friend bool operator==(HeroStepRequest const&, HeroStepRequest const&) = default;
};

} // namespace Data::Models::PveHub
