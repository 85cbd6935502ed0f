// HeroModel: a hero's properties as the REST API sends them.
#pragma once

#include "api/models/IHeroModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models {

// Stores a hero's properties in public members and offers the same members through the IHeroModel
// accessors. JsonMembers binds to the members directly, so reading JSON bypasses the virtual
// setters; logic added to a setter would not run there.
class HeroModel final : public IHeroModel {
public:
    std::string Name;
    std::string Race;
    std::string Ability;
    std::string Rarity;
    double Multiplier = 0;
    std::int32_t EvoLevel = 0;
    HeroStats Stats;
    // Not part of IHeroModel, so code holding only the interface cannot reach it.
    Decimal TotalExperience;

    HeroModel() = default;
    // Declaring the copy operations suppresses the implicit moves, so even std::move on a
    // HeroModel copies its strings.
    HeroModel(HeroModel const&) = default;
    HeroModel& operator=(HeroModel const&) = default;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("name", &HeroModel::Name), Field("race", &HeroModel::Race), Field("ability", &HeroModel::Ability),
            Field("rarity", &HeroModel::Rarity), Field("multiplier", &HeroModel::Multiplier), Field("evoLevel", &HeroModel::EvoLevel),
            Field("stats", &HeroModel::Stats), Field("totalExperience", &HeroModel::TotalExperience));
    }

    // The reference points at the member itself, so a later SetName changes what the caller sees;
    // copy the string to keep the old name.
    std::string const& GetName() const override { return Name; }
    void SetName(std::string value) override { Name = std::move(value); }
    std::string const& GetRace() const override { return Race; }
    void SetRace(std::string value) override { Race = std::move(value); }
    std::string const& GetAbility() const override { return Ability; }
    void SetAbility(std::string value) override { Ability = std::move(value); }
    std::string const& GetRarity() const override { return Rarity; }
    void SetRarity(std::string value) override { Rarity = std::move(value); }
    double GetMultiplier() const override { return Multiplier; }
    void SetMultiplier(double value) override { Multiplier = value; }
    std::int32_t GetEvoLevel() const override { return EvoLevel; }
    void SetEvoLevel(std::int32_t value) override { EvoLevel = value; }
    HeroStats const& GetStats() const override { return Stats; }
    void SetStats(HeroStats value) override { Stats = value; }
};

} // namespace Data::Models
