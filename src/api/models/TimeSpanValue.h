// TimeSpanValue: a duration as the server spells it out.
#pragma once

#include "platform/json/Field.h"

#include <cstdint>
#include <tuple>

namespace Data::Models {

// Holds a duration twice over, as whole-number parts and as totals in doubles, and maps both sets
// to JSON through JsonMembers. The fields are independent: nothing here derives one from another,
// so code that changes a part must also change the totals.
struct TimeSpanValue {
    std::int32_t Ticks = 0;
    std::int32_t Days = 0;
    std::int32_t Hours = 0;
    std::int32_t Milliseconds = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    // The totals can hold fractions: 1.5 fits in TotalHours, while the int32 Hours takes whole
    // numbers only.
    double TotalDays = 0;
    double TotalHours = 0;
    double TotalMilliseconds = 0;
    double TotalMinutes = 0;
    double TotalSeconds = 0;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("ticks", &TimeSpanValue::Ticks), Field("days", &TimeSpanValue::Days), Field("hours", &TimeSpanValue::Hours),
            Field("milliseconds", &TimeSpanValue::Milliseconds), Field("minutes", &TimeSpanValue::Minutes),
            Field("seconds", &TimeSpanValue::Seconds), Field("totalDays", &TimeSpanValue::TotalDays),
            Field("totalHours", &TimeSpanValue::TotalHours), Field("totalMilliseconds", &TimeSpanValue::TotalMilliseconds),
            Field("totalMinutes", &TimeSpanValue::TotalMinutes), Field("totalSeconds", &TimeSpanValue::TotalSeconds));
    }
};

} // namespace Data::Models
