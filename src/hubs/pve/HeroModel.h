// HeroModel: a hero in battle, as the battle hub describes it; hero cards show it like any hero.
#pragma once

#include "api/models/HeroStats.h"
#include "api/models/IHeroModel.h"
#include "hubs/pve/AbilityInfo.h"
#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

class HeroModel final : public IHeroModel {
public:
    std::int32_t Index = 0;
    std::string Name;
    std::string Race;
    HeroStats Stats;
    std::string Ability;
    PveHub::AbilityInfo AbilityInfo;
    std::int32_t EvoLevel = 0;
    double Multiplier = 0;
    std::string Rarity;
    std::int32_t CurrentHealth = 0; // 0 or less: the hero is dead

    HeroModel() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit HeroModel(Platform::Net::MsgpackValue const& msgpackObject);

    std::string ToString() const;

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

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Index", &HeroModel::Index), Field("Name", &HeroModel::Name), Field("Race", &HeroModel::Race),
            Field("Stats", &HeroModel::Stats), Field("Ability", &HeroModel::Ability), Field("AbilityInfo", &HeroModel::AbilityInfo),
            Field("EvoLevel", &HeroModel::EvoLevel), Field("Multiplier", &HeroModel::Multiplier), Field("Rarity", &HeroModel::Rarity),
            Field("CurrentHealth", &HeroModel::CurrentHealth));
    }
};

} // namespace Data::Models::PveHub
