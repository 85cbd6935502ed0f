// Amount: conversions to and from text and JSON.
#include "realm/common/Amount.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Realm {

// Turns doubles into amounts counted in whole ten-thousandths, and amounts into text and JSON,
// with ToString working on integers alone.
std::optional<Amount> Amount::FromDouble(double value)
{
    // Scaled by 10,000, the limit 9e14 becomes 9e18, which still fits a signed 64-bit integer.
    if (!std::isfinite(value) || std::fabs(value) > 9e14)
        return std::nullopt;
    return Amount(static_cast<std::int64_t>(std::llround(value * Scale)));
}

Amount Amount::Times(double factor) const
{
    return Amount(static_cast<std::int64_t>(std::llround(static_cast<double>(_units) * factor)));
}

std::string Amount::ToString() const
{
    std::int64_t whole = _units / Scale;
    std::int64_t fraction = std::llabs(_units % Scale);
    std::string text;
    // Division drops the sign below one: -5000 units give whole 0, so "-0.5" needs its minus here.
    if (_units < 0 && whole == 0)
        text.push_back('-');
    text.append(std::to_string(whole));
    if (fraction == 0)
        return text;
    // Adding Scale keeps leading zeros: 500 becomes "10500", is trimmed to "105" and yields "05".
    std::string digits = std::to_string(fraction + Scale);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
    return text;
}

nlohmann::json Amount::ToJson() const
{
    if (_units % Scale == 0)
        return _units / Scale;
    return ToDouble();
}

} // namespace Realm
