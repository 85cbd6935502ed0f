// SettingModel: one server setting; the value sits in the member of its kind.
#pragma once

#include "api/models/TimeSpanValue.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Stores a named setting with one member for each kind of value, and maps them all to JSON. No
// member says which kind applies, so the reader has to know it from Entry.
struct SettingModel {
    std::string Entry;
    // Absent and empty text stay distinct here, whereas an IntValue of 0 may equally be just the
    // starting value.
    std::optional<std::string> StringValue;
    Decimal DecimalValue;
    std::int32_t IntValue = 0;
    double DoubleValue = 0;
    bool BoolValue = false;
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it inside the struct.
    std::optional<Data::Models::TimeSpanValue> TimeSpanValue;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("entry", &SettingModel::Entry), Field("stringValue", &SettingModel::StringValue),
            Field("decimalValue", &SettingModel::DecimalValue), Field("intValue", &SettingModel::IntValue),
            Field("doubleValue", &SettingModel::DoubleValue), Field("boolValue", &SettingModel::BoolValue),
            Field("timeSpanValue", &SettingModel::TimeSpanValue));
    }
};

} // namespace Data::Models
