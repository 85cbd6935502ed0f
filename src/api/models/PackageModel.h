// PackageModel: one package of the catalogue.
#pragma once

#include "api/models/PackageCostModel.h"
#include "api/models/PackageRewardModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models {

// Holds a catalogue package as plain data and ties it to JSON through the pairs JsonMembers
// returns. Rewards nests PackageRewardModel, whose own pairs lead on to the amount or the hero.
struct PackageModel {
    Guid Id;
    std::string Title;
    std::string CategoryId;
    // Starts at 0, as Enabled starts at false, so a default-built package holds no indeterminate
    // scalars.
    std::int32_t Order = 0;
    bool Enabled = false;
    std::vector<PackageCostModel> Cost;
    std::vector<PackageRewardModel> Rewards;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        // The keys are spelled by hand, so a new member needs its own pair here.
        return std::tuple(Field("id", &PackageModel::Id), Field("title", &PackageModel::Title),
            Field("categoryId", &PackageModel::CategoryId), Field("order", &PackageModel::Order), Field("enabled", &PackageModel::Enabled),
            Field("cost", &PackageModel::Cost), Field("rewards", &PackageModel::Rewards));
    }
};

} // namespace Data::Models
