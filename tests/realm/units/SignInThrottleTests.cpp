// SignInThrottle: free failures, growing waits, per address and name, forgetting, a bounded table.
#include "realm/common/Clock.h"
#include "realm/identity/SignInThrottle.h"

#include <gtest/gtest.h>

using Realm::Identity::SignInThrottle;
using std::chrono::seconds;

// Drives the sign-in throttle through a clock moved by hand, so waits of many minutes are checked
// without sleeping. Failed records a failure and returns the wait it causes, Wait reports what is
// left, and Succeeded clears the record. Records belong to a pair of address and name. Four
// failures are free; the fifth costs 30 seconds and the wait then doubles, with 960 cut to 900.
TEST(SignInThrottle, WaitsGrowFromThirtySecondsToFifteenMinutesAfterTheFreeFailures)
{
    Realm::ManualClock clock;
    SignInThrottle throttle(clock);
    std::int64_t const expected[] = { 0, 0, 0, 0, 30, 60, 120, 240, 480, 900, 900 };
    for (std::int64_t wait : expected) {
        SCOPED_TRACE("failure with wait " + std::to_string(wait));
        EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(0));
        EXPECT_EQ(throttle.Failed("10.0.0.1", "demo"), seconds(wait));
        EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(wait));
        clock.AdvanceSeconds(wait);
    }
}

TEST(SignInThrottle, AWaitHoldsBackOnlyItsOwnAddressAndName)
{
    Realm::ManualClock clock;
    SignInThrottle throttle(clock);
    // Five failures are the fewest that cause a wait.
    for (int i = 0; i < 5; ++i)
        throttle.Failed("10.0.0.1", "demo");
    EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(30));
    EXPECT_EQ(throttle.Wait("10.0.0.2", "demo"), seconds(0)) << "the account is not locked for others";
    EXPECT_EQ(throttle.Wait("10.0.0.1", "alice"), seconds(0));
    // Advance takes milliseconds. With 500 left, rounding down would report no wait while the pair
    // is still held back.
    clock.Advance(29'500);
    EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(1)) << "rounded up";
    clock.Advance(500);
    EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(0));
}

TEST(SignInThrottle, ASuccessOrAnHourOfQuietStartsOver)
{
    Realm::ManualClock clock;
    SignInThrottle throttle(clock);
    for (int i = 0; i < 5; ++i)
        throttle.Failed("10.0.0.1", "demo");
    throttle.Succeeded("10.0.0.1", "demo");
    EXPECT_EQ(throttle.Wait("10.0.0.1", "demo"), seconds(0));
    EXPECT_EQ(throttle.Failed("10.0.0.1", "demo"), seconds(0)) << "free again";

    // A fresh address keeps this part apart from the failure just recorded above.
    for (int i = 0; i < 5; ++i)
        throttle.Failed("10.0.0.3", "demo");
    clock.Advance(SignInThrottle::ForgetAfter);
    // The count must be gone, not just the wait. A remembered sixth failure would return 60
    // seconds here.
    EXPECT_EQ(throttle.Failed("10.0.0.3", "demo"), seconds(0));
}

TEST(SignInThrottle, AFullTableMakesRoomWithTheStalestPair)
{
    Realm::ManualClock clock;
    // Room for three pairs, so the fourth forces one out.
    SignInThrottle throttle(clock, 3);
    for (int i = 0; i < 5; ++i)
        throttle.Failed("10.0.0.1", "first");
    // Moving the clock between names gives each pair a different last failure, so there is one
    // clear stalest.
    clock.AdvanceSeconds(1);
    for (char const* name : { "second", "third" }) {
        for (int i = 0; i < 5; ++i)
            throttle.Failed("10.0.0.1", name);
        clock.AdvanceSeconds(1);
    }
    throttle.Failed("10.0.0.1", "fourth");
    // Only 3 seconds have passed, so a kept record would still show 27. Zero therefore means the
    // record was removed, not that its wait ran out.
    EXPECT_EQ(throttle.Wait("10.0.0.1", "first"), seconds(0)) << "the stalest went";
    EXPECT_GT(throttle.Wait("10.0.0.1", "second"), seconds(0));
    EXPECT_GT(throttle.Wait("10.0.0.1", "third"), seconds(0));
}
