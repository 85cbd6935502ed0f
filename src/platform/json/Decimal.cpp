// Decimal: parsing, printing and arithmetic on mantissa and scale.
#include "platform/json/Decimal.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace Platform::Json {

namespace {

using Int = __int128;

// Fills the table with 10^0 to 10^38. The last slot skips the multiplication because 10^39 does
// not fit a signed 128-bit integer.
constexpr std::array<Int, 39> MakePowers()
{
    std::array<Int, 39> powers {};
    Int p = 1;
    for (auto& slot : powers) {
        slot = p;
        if (&slot != &powers.back())
            p *= 10;
    }
    return powers;
}
constexpr auto Pow10 = MakePowers();

// Magnitudes stay below 10^30 so that aligning two operands for a sum never leaves 128 bits.
constexpr Int Limit = Pow10[30];

Int Abs(Int v)
{
    return v < 0 ? -v : v;
}

// Divides by 10^digits, rounding half to even.
Int DivideRounded(Int value, int digits)
{
    if (digits <= 0)
        return value;
    // The table ends at 10^38, and half of 10^39 is already more than a 128-bit value can hold, so
    // the rounded result is 0 anyway.
    if (digits > 38)
        return 0;
    Int const divisor = Pow10[digits];
    Int quotient = value / divisor;
    Int const remainder = Abs(value % divisor);
    Int const twice = remainder * 2;
    // The direction comes from `value`, since the quotient may have lost its sign: -7 by one digit
    // truncates to 0 but must become -1.
    if (twice > divisor || (twice == divisor && (quotient % 2) != 0))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

} // namespace

void Decimal::ReduceTo(int scale) noexcept
{
    // Only ever lowers the scale; a coarser value is left as it is, so callers that need an exact
    // scale must pad it themselves.
    if (_scale <= scale)
        return;
    _mantissa = DivideRounded(_mantissa, _scale - scale);
    _scale = static_cast<std::uint8_t>(scale);
}

// Collects digits into one integer while counting the scale, folds the exponent into that scale,
// then fits the result to MaxScale and Limit. Each failure returns nothing.
std::optional<Decimal> Decimal::TryParse(std::string_view text) noexcept
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Int mantissa = 0;
    int scale = 0;
    int dropped = 0; // integer digits beyond what the mantissa can hold
    bool digits = false, inFraction = false;
    int roundDigit = -1; // first fractional digit that did not fit, for rounding
    for (; i < text.size(); ++i) {
        char const c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        digits = true;
        int const d = c - '0';
        // Leaves room for up to 37 significant digits. Leading zeros cost no room, but those after
        // the point still count towards the scale.
        if (mantissa < Pow10[36]) {
            mantissa = mantissa * 10 + d;
            if (inFraction)
                ++scale;
        } else if (!inFraction) {
            // The digit is lost but its place is not: each one later lowers the scale by one,
            // which stands for a factor of ten.
            ++dropped;
        } else if (roundDigit < 0) {
            roundDigit = d;
        }
    }
    // At least one digit is required, on either side of the point: ".5" and "5." pass, "-" and "."
    // do not.
    if (!digits)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            expNegative = text[i++] == '-';
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            expDigits = true;
            // Stops growing once it has five digits, so a long exponent cannot overflow the int,
            // while the loop still consumes the rest of its digits.
            if (exponent < 10000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (!expDigits)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    // The digit loop stops at the first character it does not know, so anything left over, such as
    // a second point or a trailing blank, is rejected here.
    if (i != text.size())
        return std::nullopt;
    if (roundDigit >= 5)
        mantissa += 1;
    // For "1.5e3" the mantissa is 15 and the scale 1 - 3 = -2; the loop below turns that into 1500
    // at scale 0.
    scale -= exponent + dropped;
    // A negative scale means trailing zeros of an integer.
    while (scale < 0) {
        // One more factor of ten would reach Limit, so the number is too large.
        if (mantissa != 0 && mantissa >= Limit / 10)
            return std::nullopt;
        mantissa *= 10;
        ++scale;
    }
    // Digits past the 28th place are rounded off: "1e-30" becomes 0 at scale 28.
    if (scale > MaxScale) {
        mantissa = DivideRounded(mantissa, scale - MaxScale);
        scale = MaxScale;
    }
    // Gives up fractional digits to get under Limit: four integer digits with 28 decimals make 32
    // digits, so two decimals go.
    while (mantissa >= Limit && scale > 0) {
        mantissa = DivideRounded(mantissa, 1);
        --scale;
    }
    if (mantissa >= Limit)
        return std::nullopt;
    // The sign is applied last, so all the steps above deal with a non-negative mantissa, and "-0"
    // becomes plain zero.
    return Decimal(negative ? -mantissa : mantissa, scale);
}

Decimal Decimal::Parse(std::string_view text)
{
    if (auto value = TryParse(text))
        return *value;
    throw std::invalid_argument("'" + std::string(text) + "' is not a decimal number");
}

Decimal Decimal::FromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("a non-finite double has no decimal value");
    char buffer[64];
    // Fifteen digits hide the binary tail, so the double nearest 0.1 is parsed from "0.1".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    auto result = TryParse(buffer);
    if (!result)
        throw std::overflow_error("the double is too large for a decimal");
    // %.15g may print trailing exponent forms; strip the scale back to its significant digits.
    while (result->_scale > 0 && result->_mantissa % 10 == 0) {
        // A tiny double such as 1e-40 arrives as 0 at scale 28 and is walked down to scale 0. The
        // scale test is what ends the loop for zero.
        result->_mantissa /= 10;
        --result->_scale;
    }
    return *result;
}

// Digits are collected lowest first and written out in reverse.
std::string Decimal::ToString() const
{
    Int magnitude = Abs(_mantissa);
    char digits[48];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads until a digit stands before the point: 5 at scale 2 becomes the three digits of "0.05".
    while (n <= _scale)
        digits[n++] = '0';
    std::string text;
    text.reserve(static_cast<std::size_t>(n) + 2);
    if (_mantissa < 0)
        text.push_back('-');
    for (int k = n - 1; k >= 0; --k) {
        text.push_back(digits[k]);
        // Position `_scale` holds the units digit, so the point follows it; with scale 0 there is
        // no point.
        if (k == _scale && k != 0)
            text.push_back('.');
    }
    return text;
}

double Decimal::ToDouble() const noexcept
{
    // strtod of the exact text rounds correctly, which dividing two doubles would not.
    return std::strtod(ToString().c_str(), nullptr);
}

std::int64_t Decimal::ToInt64() const
{
    Int const whole = _mantissa / Pow10[_scale];
    // The comparison is made in 128 bits, before the cast could cut anything off.
    if (whole > INT64_MAX || whole < INT64_MIN)
        throw std::overflow_error("the decimal does not fit a 64-bit integer");
    return static_cast<std::int64_t>(whole);
}

Decimal Decimal::Truncate() const noexcept
{
    return Decimal(_mantissa / Pow10[_scale], 0);
}

// Division truncates towards zero, so only a negative value with a fraction needs a step down:
// -2.5 gives -2, then -3.
Decimal Decimal::Floor() const noexcept
{
    Int whole = _mantissa / Pow10[_scale];
    if (_mantissa < 0 && _mantissa % Pow10[_scale] != 0)
        --whole;
    return Decimal(whole, 0);
}

// The mirror of Floor: 2.1 truncates to 2 and steps up to 3, while -2.5 is already right at -2.
Decimal Decimal::Ceiling() const noexcept
{
    Int whole = _mantissa / Pow10[_scale];
    if (_mantissa > 0 && _mantissa % Pow10[_scale] != 0)
        ++whole;
    return Decimal(whole, 0);
}

std::strong_ordering operator<=>(Decimal const& a, Decimal const& b) noexcept
{
    // Compare whole parts first, then fractions brought to the larger scale (which always fits).
    Int const aWhole = a._mantissa / Pow10[a._scale], bWhole = b._mantissa / Pow10[b._scale];
    if (aWhole != bWhole)
        return aWhole < bWhole ? std::strong_ordering::less : std::strong_ordering::greater;
    // Remainders keep the sign of the mantissa, so -0.5 and 0.5 share the whole part 0 and are
    // still told apart here. 5.00 and 5 compare equal.
    int const scale = a._scale > b._scale ? a._scale : b._scale;
    Int const aFraction = (a._mantissa % Pow10[a._scale]) * Pow10[scale - a._scale];
    Int const bFraction = (b._mantissa % Pow10[b._scale]) * Pow10[scale - b._scale];
    if (aFraction == bFraction)
        return std::strong_ordering::equal;
    return aFraction < bFraction ? std::strong_ordering::less : std::strong_ordering::greater;
}

Decimal operator+(Decimal a, Decimal b)
{
    // Bring both to the larger scale; when that would overflow, give up fractional digits instead.
    int scale = a._scale > b._scale ? a._scale : b._scale;
    for (;;) {
        // Each pass starts again from the untouched operands, so rounding at a lower scale does
        // not build on the rounding of the pass before.
        Decimal x = a, y = b;
        x.ReduceTo(scale);
        y.ReduceTo(scale);
        // ReduceTo leaves a coarser operand alone, so it is padded here: 1.5 + 2.25 adds 150 and
        // 225 at scale 2.
        Int const xm = x._mantissa * Pow10[scale - x._scale];
        Int const ym = y._mantissa * Pow10[scale - y._scale];
        Int const sum = xm + ym;
        if (Abs(sum) < Limit)
            return Decimal(sum, scale);
        if (scale == 0)
            throw std::overflow_error("decimal sum out of range");
        --scale;
    }
}

Decimal operator-(Decimal a, Decimal b)
{
    return a + (-b);
}

Decimal operator*(Decimal a, Decimal b)
{
    for (;;) {
        Int product;
        if (!__builtin_mul_overflow(a._mantissa, b._mantissa, &product)) {
            // Scales add up when mantissas multiply: 1.5 * 2.25 is 15 * 225 = 3375 at scale 3, or
            // 3.375.
            Decimal result(product, a._scale + b._scale);
            while (result._scale > Decimal::MaxScale || (Abs(result._mantissa) >= Limit && result._scale > 0))
                result.ReduceTo(result._scale - 1);
            if (Abs(result._mantissa) >= Limit)
                throw std::overflow_error("decimal product out of range");
            return result;
        }
        // Too many digits for an exact product: drop the least significant one of the finer operand.
        Decimal& finer = a._scale >= b._scale ? a : b;
        // The finer operand has the larger scale, so 0 here means neither has a fractional digit
        // left to give up.
        if (finer._scale == 0)
            throw std::overflow_error("decimal product out of range");
        finer.ReduceTo(finer._scale - 1);
    }
}

} // namespace Platform::Json
