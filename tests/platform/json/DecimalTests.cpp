// Decimal: exact text round trips, rounding towards the floor and zero, arithmetic without drift.
#include "platform/json/Decimal.h"

#include <gtest/gtest.h>

using Platform::Json::Decimal;

// Checks a decimal number type by parsing text, applying one operation and comparing the printed
// or integer result. Tables of cases carry the input into the failure message, so a broken row can
// be found at once. In this test trailing zeros stay, as in 12.50, while exponents are written
// out: 1e3 prints 1000 and 1.5E-2 prints 0.015.
TEST(Decimal, KeepsTheDigitsItWasWrittenWith)
{
    struct Case {
        char const* text;
        char const* printed;
    };
    for (auto const& c : std::initializer_list<Case> { { "0", "0" }, { "12.50", "12.50" }, { "-0.5", "-0.5" }, { "1e3", "1000" },
             { "1.5E-2", "0.015" }, { "79228162514264337593543950335", "79228162514264337593543950335" },
             { "0.1234567890123456789012345678", "0.1234567890123456789012345678" },
             { "123456789012345678.123456789", "123456789012345678.123456789" } }) {
        EXPECT_EQ(Decimal::Parse(c.text).ToString(), c.printed) << c.text;
    }
}

TEST(Decimal, RefusesTextThatIsNotANumber)
{
    // The rows cover a lone sign, a second point, an exponent without digits, trailing letters and
    // an exponent far too large, which is refused like the rest.
    for (auto text : { "", "-", "1.2.3", "abc", "1e", "12a", "1e400000" })
        EXPECT_FALSE(Decimal::TryParse(text).has_value()) << text;
    EXPECT_THROW(Decimal::Parse("x"), std::invalid_argument);
}

TEST(Decimal, FloorAndTruncateDifferOnlyBelowZero)
{
    struct Case {
        char const* text;
        std::int64_t floor, truncate, ceiling;
    };
    // For -7.01 the floor is -8, while truncating and the ceiling both give -7. A whole -7 stays
    // as it is in all three.
    for (auto const& c :
        std::initializer_list<Case> { { "7.99", 7, 7, 8 }, { "-7.01", -8, -7, -7 }, { "-7", -7, -7, -7 }, { "0.0001", 0, 0, 1 } }) {
        EXPECT_EQ(Decimal::Parse(c.text).Floor().ToInt64(), c.floor) << c.text;
        EXPECT_EQ(Decimal::Parse(c.text).Truncate().ToInt64(), c.truncate) << c.text;
        EXPECT_EQ(Decimal::Parse(c.text).Ceiling().ToInt64(), c.ceiling) << c.text;
    }
}

TEST(Decimal, ComparesByValueWhateverTheScale)
{
    // Equal values may still print differently: 5.00 keeps its zeros as text.
    EXPECT_EQ(Decimal::Parse("5.00"), Decimal(5));
    EXPECT_LT(Decimal::Parse("-0.3"), Decimal::Parse("-0.25"));
    EXPECT_GT(Decimal::Parse("10.0000000000000000000000001"), Decimal(10));
    EXPECT_LT(Decimal::Parse("99999999999999999999.5"), Decimal::Parse("100000000000000000000"));
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(Decimal::Parse("0.1") + Decimal::Parse("0.2"), Decimal::Parse("0.3"));
    EXPECT_EQ((Decimal::Parse("0.1") + Decimal::Parse("0.2")).ToString(), "0.3");
    EXPECT_EQ((Decimal(100) - Decimal::Parse("0.01")).ToString(), "99.99");
    EXPECT_EQ((Decimal::Parse("0.1") * Decimal(123)).ToString(), "12.3");
    // The product is 123.45, so the floor is 123.
    EXPECT_EQ((Decimal::Parse("1234.5") * Decimal::Parse("0.1")).Floor().ToInt64(), 123);
}

TEST(Decimal, ConvertsFromAndToDouble)
{
    // The double nearest to 0.1 is not exactly 0.1; the conversion yields the short form and not
    // the long binary expansion.
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(2.5e6).ToString(), "2500000");
    EXPECT_DOUBLE_EQ(Decimal::Parse("12.75").ToDouble(), 12.75);
    // 1e25 fits a Decimal but not a 64-bit integer, so the conversion throws and does not wrap.
    EXPECT_THROW(Decimal::Parse("1e25").ToInt64(), std::overflow_error);
}
