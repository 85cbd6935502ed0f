// MaintenanceModel: the maintenance window, times in 100-nanosecond ticks since 0001-01-01 UTC.
#pragma once

#include "platform/json/Field.h"

#include <cstdint>
#include <tuple>

namespace Data::Models::EventsHub {

struct MaintenanceModel {
    std::int64_t NotBefore = 0;
    std::int64_t NotAfter = 0;
    bool IsStarted = false;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("NotBefore", &MaintenanceModel::NotBefore), Field("NotAfter", &MaintenanceModel::NotAfter),
            Field("IsStarted", &MaintenanceModel::IsStarted));
    }
};

} // namespace Data::Models::EventsHub
