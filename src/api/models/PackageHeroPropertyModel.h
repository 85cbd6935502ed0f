// PackageHeroPropertyModel: one condition on a hero; the value sits in the member of its type.
#pragma once

#include "api/models/PackageHeroPropertyValueModel.h"
#include "api/models/PackageHeroReferenceModel.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Names a hero property as text and offers four optional places for what it is compared with: a
// string, a double, a 32-bit integer or a reference.
struct PackageHeroPropertyModel {
    std::string Property;
    // The optionals are independent and the struct does not force exactly one to be set, so test
    // each before reading; a present IntValue holding 0 is still a condition, unlike an absent
    // one.
    std::optional<PackageHeroPropertyValueModel<std::string>> StringValue;
    std::optional<PackageHeroPropertyValueModel<double>> DoubleValue;
    std::optional<PackageHeroPropertyValueModel<std::int32_t>> IntValue;
    std::optional<PackageHeroReferenceModel> FromReference;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("property", &PackageHeroPropertyModel::Property),
            Field("stringValue", &PackageHeroPropertyModel::StringValue), Field("doubleValue", &PackageHeroPropertyModel::DoubleValue),
            Field("intValue", &PackageHeroPropertyModel::IntValue), Field("fromReference", &PackageHeroPropertyModel::FromReference));
    }
};

} // namespace Data::Models
