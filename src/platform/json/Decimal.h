// Decimal: an exact base-10 number (mantissa and scale) for the game's amounts.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform::Json {

// Amounts travel as JSON numbers and must survive the trip unchanged, so they are kept as an integer
// mantissa and a power-of-ten scale (0..28), never as a binary fraction. Like the decimal type of
// the servers we talk to, the scale is part of the value's text: 5.00 prints as "5.00" and equals 5.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() noexcept = default;
    constexpr Decimal(std::int64_t value) noexcept
        : _mantissa(value)
    {
    }
    constexpr Decimal(int value) noexcept
        : _mantissa(value)
    {
    }

    // Parses "-12.5", "1e3", "0.000001"; throws std::invalid_argument for anything else and
    // std::overflow_error when the integer part does not fit.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text) noexcept;
    // Rounds the double to 15 significant digits first, as the usual double-to-decimal conversion does.
    static Decimal FromDouble(double value);

    std::string ToString() const;
    double ToDouble() const noexcept;
    // Drops the fraction (towards zero); throws std::overflow_error when it does not fit.
    std::int64_t ToInt64() const;

    Decimal Floor() const noexcept;
    Decimal Truncate() const noexcept;
    Decimal Ceiling() const noexcept;
    int Scale() const noexcept { return _scale; }
    bool IsZero() const noexcept { return _mantissa == 0; }
    bool IsNegative() const noexcept { return _mantissa < 0; }

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    Decimal operator-() const noexcept
    {
        Decimal r = *this;
        r._mantissa = -r._mantissa;
        return r;
    }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }

    friend std::strong_ordering operator<=>(Decimal const& a, Decimal const& b) noexcept;
    friend bool operator==(Decimal const& a, Decimal const& b) noexcept { return (a <=> b) == 0; }

private:
    using Int = __int128;
    Decimal(Int mantissa, int scale) noexcept
        : _mantissa(mantissa)
        , _scale(static_cast<std::uint8_t>(scale))
    {
    }
    // Rounds away digits (half to even) until the scale is at most `scale`.
    void ReduceTo(int scale) noexcept;

    Int _mantissa = 0;
    std::uint8_t _scale = 0;
};

} // namespace Platform::Json
