// SystemClock: the wall clock.
#include "realm/common/Clock.h"

namespace Realm {

RealmTime SystemClock::Now() const
{
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

} // namespace Realm
