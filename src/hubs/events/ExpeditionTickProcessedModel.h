// ExpeditionTickProcessedModel: the server's time of the expedition tick it has just processed.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::EventsHub {

struct ExpeditionTickProcessedModel {
    std::int64_t LastProcessedTick = 0; // seconds since 1970-01-01 UTC

    ExpeditionTickProcessedModel() = default;
    // Reads [last processed tick]; throws MsgpackSerializationException.
    explicit ExpeditionTickProcessedModel(Platform::Net::MsgpackValue const& msgpackObject);

    std::string ToString() const;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("LastProcessedTick", &ExpeditionTickProcessedModel::LastProcessedTick));
    }
};

} // namespace Data::Models::EventsHub
