// Amount: an exact decimal amount of a currency, four places after the point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Realm {

// Stored and added as whole ten-thousandths, so sums never drift; written to JSON as an integer
// when whole, else as the shortest decimal.
class Amount {
public:
    static constexpr std::int64_t Scale = 10'000;

    constexpr Amount() = default;
    static constexpr Amount FromUnits(std::int64_t units) { return Amount(units); }
    static constexpr Amount Whole(std::int64_t value) { return Amount(value * Scale); }
    // Rounds to the nearest ten-thousandth; nothing for NaN, infinities or out-of-range values.
    static std::optional<Amount> FromDouble(double value);

    constexpr std::int64_t Units() const { return _units; }
    double ToDouble() const { return static_cast<double>(_units) / Scale; }
    std::int64_t Floor() const { return _units >= 0 ? _units / Scale : -((-_units + Scale - 1) / Scale); }
    std::string ToString() const;
    nlohmann::json ToJson() const;

    friend constexpr Amount operator+(Amount a, Amount b) { return Amount(a._units + b._units); }
    friend constexpr Amount operator-(Amount a, Amount b) { return Amount(a._units - b._units); }
    Amount Times(double factor) const;
    friend constexpr auto operator<=>(Amount, Amount) = default;

private:
    constexpr explicit Amount(std::int64_t units)
        : _units(units)
    {
    }
    std::int64_t _units = 0;
};

} // namespace Realm
