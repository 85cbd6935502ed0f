// Tests of the maintenance wrapper's tests and texts.
#include "main_menu/DateTimeText.h"
#include "main_menu/MaintenanceModelWrapper.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Runeholm::UI::MainMenu;
using Data::Models::EventsHub::MaintenanceModel;

namespace {

// Builds a model time from Unix seconds: the epoch's own tick count plus the seconds scaled to
// ticks, so 0 gives exactly UnixEpochTicks. Whole seconds go in, which lets the last test get
// 1780488300 back from NotBefore without rounding.
constexpr std::int64_t Ticks(std::int64_t unixSeconds)
{
    return DateTimeText::UnixEpochTicks + unixSeconds * DateTimeText::TicksPerSecond;
}

// Switches the process's time zone for one scope and puts it back in the destructor, so a failing
// assertion that leaves the test early still restores it. TZ is shared by the whole process, so
// two of these must not overlap on different threads.
struct InZone {
    explicit InZone(char const* zone)
    {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may stop being valid once the variable changes.
        if (char const* old = std::getenv("TZ"))
            previous = old;
        setenv("TZ", zone, 1);
        // The C library keeps its own zone state; tzset makes it read the changed TZ.
        tzset();
    }
    ~InZone()
    {
        // An empty previous stands for no TZ at the start, so the variable is removed again
        // instead of being set to nothing.
        if (previous.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous.c_str(), 1);
        tzset();
    }
    std::string previous;
};

} // namespace

TEST(MaintenanceModelWrapper, PlannedAndStartedFollowTheModel)
{
    EXPECT_FALSE(MaintenanceModelWrapper(std::nullopt).IsPlanned());
    EXPECT_FALSE(MaintenanceModelWrapper(std::nullopt).IsStarted());
    // The two models with times 1 and 2 differ in the last field alone, so that flag and not the
    // clock decides between planned and started.
    EXPECT_TRUE(MaintenanceModelWrapper(MaintenanceModel { 1, 2, false }).IsPlanned());
    EXPECT_FALSE(MaintenanceModelWrapper(MaintenanceModel { 1, 2, false }).IsStarted());
    EXPECT_TRUE(MaintenanceModelWrapper(MaintenanceModel { 1, 2, true }).IsStarted());
    // Reading a time needs a model. FAIL returns from the test when nothing is thrown, and an
    // exception that is not a logic_error passes this catch and fails the test as well.
    try {
        (void)MaintenanceModelWrapper(std::nullopt).NotAfter();
        FAIL() << "read a time without a model";
    } catch (std::logic_error const& error) {
        EXPECT_STREQ(error.what(), "No maintenance data provided");
    }
}

TEST(MaintenanceModelWrapper, TextsShowLocalTimesOnTheTwelveHourClockWithTheCulturesMonths)
{
    // POSIX zone strings count westward, so MSK-3 means three hours ahead of UTC. It names no
    // summer time rule, which keeps the offset fixed all year.
    InZone zone("MSK-3");
    // 3 June 2026 12:05 UTC (15:05 in the zone) to 4 June 2026 22:30 UTC (01:30 on 5 June).
    MaintenanceModel const model { Ticks(1780488300), Ticks(1780612200), false };
    MaintenanceModelWrapper const ru(model, CultureDateNames::ForName("ru_RU.UTF-8"));
    // 15:05 is printed as 03:05 with no morning or evening mark. The two spaces before 01:30
    // belong to the expected text.
    EXPECT_EQ(ru.PopupMessage(), "Внимание! 3 июня в 03:05 запланировано начало технических работ. Окончание в  01:30 5 июня.");
    EXPECT_EQ(ru.ScreenMessage(), "Проводятся технические работы. Мы вернемся в 01:30 5 июня!");
    MaintenanceModelWrapper const en(model, CultureDateNames::ForName("en_US.UTF-8"));
    // The culture changes the month's name and nothing else: the sentence around it stays Russian.
    EXPECT_EQ(en.ScreenMessage(), "Проводятся технические работы. Мы вернемся в 01:30 5 June!");
    EXPECT_EQ(en.NotBefore(), 1780488300);
}
