// IHeroModel: what hero cards read and change, shared by the REST and the battle hub hero models.
#pragma once

#include "api/models/HeroStats.h"

#include <cstdint>
#include <string>

namespace Data::Models {

// Lets callers work on a hero without knowing which model stores it. Getters for text and stats
// return references, so an implementation must keep those values in storage that outlives the
// call; setters take values, which the implementation may move from.
class IHeroModel {
public:
    virtual ~IHeroModel() = default;

    virtual std::string const& GetName() const = 0;
    virtual void SetName(std::string value) = 0;
    virtual std::string const& GetRace() const = 0;
    virtual void SetRace(std::string value) = 0;
    virtual std::string const& GetAbility() const = 0;
    virtual void SetAbility(std::string value) = 0;
    virtual std::string const& GetRarity() const = 0;
    virtual void SetRarity(std::string value) = 0;
    virtual double GetMultiplier() const = 0;
    virtual void SetMultiplier(double value) = 0;
    virtual std::int32_t GetEvoLevel() const = 0;
    virtual void SetEvoLevel(std::int32_t value) = 0;
    virtual HeroStats const& GetStats() const = 0;
    virtual void SetStats(HeroStats value) = 0;

protected:
    // Protected construction and copying let derived classes default their own while callers
    // cannot copy a hero through the base and lose its derived part.
    IHeroModel() = default;
    IHeroModel(IHeroModel const&) = default;
    IHeroModel& operator=(IHeroModel const&) = default;
};

} // namespace Data::Models
