// Clock: the system clock.
#include "realm/hubs/Clock.h"

#include <chrono>

namespace Realm::Hubs {

std::int64_t SystemClock::NowMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace Realm::Hubs
