// PackageHeroPropertyValueModel<T>: the value a hero condition compares with.
#pragma once

#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

template<typename T> struct PackageHeroPropertyValueModel {
    T Value {};

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("value", &PackageHeroPropertyValueModel::Value));
    }
};

} // namespace Data::Models
