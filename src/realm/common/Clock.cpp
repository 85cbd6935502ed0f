// SystemClock: the wall clock.
#include "realm/common/Clock.h"

#include <chrono>

namespace Realm {

std::int64_t SystemClock::NowMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace Realm
