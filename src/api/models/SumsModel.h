// SumsModel: a list of amounts (absent when the server sent none).
#pragma once

#include "api/models/SumModel.h"
#include "platform/json/Field.h"

#include <optional>
#include <tuple>
#include <vector>

namespace Data::Models {

struct SumsModel {
    std::optional<std::vector<SumModel>> Sums;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("sums", &SumsModel::Sums));
    }
};

} // namespace Data::Models
