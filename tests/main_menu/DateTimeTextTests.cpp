// Tests of tick conversion and date patterns as the maintenance texts use them.
#include "main_menu/DateTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Runeholm::UI::MainMenu;

namespace {

// 2026-06-03 12:05:00 UTC in ticks.
constexpr std::int64_t June3Noon = DateTimeText::UnixEpochTicks + 1780488300LL * DateTimeText::TicksPerSecond;

// Builds a broken-down time from calendar numbers. tm_year counts from 1900 and tm_mon from 0, so
// 2026 and 6 are stored as 126 and 5; the seconds and the weekday stay 0.
std::tm At(int year, int month, int day, int hour, int minute)
{
    std::tm time = {};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// Sets the time zone for one scope and puts the old one back in the destructor, also when a failed
// assertion leaves the test early. TZ belongs to the whole process, so later tests would otherwise
// run in the wrong zone.
class ZoneGuard {
public:
    explicit ZoneGuard(char const* zone)
    {
        // Copied at once, because setenv may invalidate the pointer that getenv returned.
        if (char const* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the destructor needs the same call after its change.
        tzset();
    }
    ~ZoneGuard()
    {
        if (_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", _old.c_str(), 1);
        tzset();
    }

private:
    std::string _old;
};

} // namespace

TEST(DateTimeText, TicksCountFromTheFirstDayOfYearOne)
{
    EXPECT_EQ(DateTimeText::TicksToUnixSeconds(DateTimeText::UnixEpochTicks), 0);
    EXPECT_EQ(DateTimeText::TicksToUnixSeconds(June3Noon), 1780488300);
    // One tick before the epoch belongs to the second before it. Plain integer division would cut
    // the result to 0.
    EXPECT_EQ(DateTimeText::TicksToUnixSeconds(DateTimeText::UnixEpochTicks - 1), -1); // towards the past
    // From the first day of year one to 1970 there are 719162 days, and 719162 times 86400 seconds
    // gives this number.
    EXPECT_EQ(DateTimeText::TicksToUnixSeconds(0), -62135596800LL);
    EXPECT_THROW(DateTimeText::TicksToUnixSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTimeText::TicksToUnixSeconds(3155378976000000000LL), std::out_of_range);
}

TEST(DateTimeText, LocalTimeFollowsTheDeviceZone)
{
    // POSIX zone texts count westwards, so MSK-3 lies three hours ahead of UTC and 12:05 becomes
    // 15:05.
    ZoneGuard zone("MSK-3");
    std::tm const local = DateTimeText::LocalTime(DateTimeText::TicksToUnixSeconds(June3Noon));
    EXPECT_EQ(local.tm_hour, 15);
    EXPECT_EQ(local.tm_min, 5);
    EXPECT_EQ(local.tm_mday, 3);
    EXPECT_EQ(local.tm_mon, 5);
}

TEST(DateTimeText, PatternsUseTheTwelveHourClockWithoutMarkerAndCultureMonths)
{
    auto const en = CultureDateNames::ForName("en_US.UTF-8");
    auto const ru = CultureDateNames::ForName("ru_RU.UTF-8");
    auto const zh = CultureDateNames::ForName("zh-CN");
    struct Case {
        std::tm time;
        char const* pattern;
        CultureDateNames culture;
        char const* expected;
    };
    // On the twelve-hour clock 15 becomes 03 and midnight becomes 12. Russian month names change
    // form beside a day, as июня against Июнь, and quoted letters are copied as they stand.
    Case const cases[] = {
        { At(2026, 6, 3, 15, 5), "hh:mm d MMMM", en, "03:05 3 June" },
        { At(2026, 6, 3, 15, 5), " hh:mm d MMMM", ru, " 03:05 3 июня" },
        { At(2026, 6, 3, 15, 5), "d MMMMM", ru, "3 июня" },
        { At(2026, 6, 3, 15, 5), "MMMM", ru, "Июнь" },
        { At(2026, 6, 3, 15, 5), "d MMMM", zh, "3 六月" },
        { At(2026, 12, 24, 0, 0), "hh:mm", en, "12:00" },
        { At(2026, 12, 24, 12, 30), "h:mm", en, "12:30" },
        { At(2026, 1, 9, 9, 7), "dd.MM.yyyy HH:mm", en, "09.01.2026 09:07" },
        { At(2026, 1, 9, 9, 7), "'d' d", en, "d 9" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(DateTimeText::FormatPattern(c.time, c.pattern, c.culture), c.expected) << c.pattern;
}

TEST(DateTimeText, CompositeTextsFillEachPlaceholderWithItsOwnPattern)
{
    auto const ru = CultureDateNames::ForName("ru");
    // The pattern starts after the first colon, so the one in hh:mm belongs to it. The blank that
    // opens the second pattern is kept and joins the one in the text, hence two spaces before
    // 01:30.
    std::string const text = DateTimeText::FormatComposite(
        "Внимание! {0:d MMMMM} в {0:hh:mm} запланировано начало технических работ. Окончание в {1: hh:mm d MMMM}.",
        { At(2026, 6, 3, 15, 5), At(2026, 6, 4, 1, 30) }, ru);
    EXPECT_EQ(text, "Внимание! 3 июня в 03:05 запланировано начало технических работ. Окончание в  01:30 4 июня.");
    // Doubled braces stand for single ones and are not taken as a placeholder.
    EXPECT_EQ(DateTimeText::FormatComposite("{{x}} {0:mm}", { At(2026, 1, 1, 0, 7) }, ru), "{x} 07");
    // Index 1 has no value when a single time is given; the next line lacks its closing brace.
    // Both are refused with the same exception type.
    EXPECT_THROW(DateTimeText::FormatComposite("{1:mm}", { At(2026, 1, 1, 0, 7) }, ru), std::invalid_argument);
    EXPECT_THROW(DateTimeText::FormatComposite("{0:mm", { At(2026, 1, 1, 0, 7) }, ru), std::invalid_argument);
}

TEST(CultureDateNames, UnknownCulturesFallBackToEnglish)
{
    EXPECT_EQ(CultureDateNames::ForName("de_DE.UTF-8").MonthName(3, true), "March");
    EXPECT_EQ(CultureDateNames::ForName("C").MonthName(12, false), "December");
    // Months count from 1, so 3 is March and 12 December; 13 gives an empty text, not an
    // exception.
    EXPECT_EQ(CultureDateNames::ForName("ru").MonthName(13, false), "");
}
