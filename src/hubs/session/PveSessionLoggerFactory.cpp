// PveSessionLoggerFactory: picks the logger by the configuration.
#include "hubs/session/PveSessionLoggerFactory.h"

#include "core/EnvironmentConst.h"
#include "hubs/session/NullObjectSessionLogger.h"
#include "hubs/session/PveSessionLogger.h"

namespace UI::Battle {

// Reads the flag on each call and gives the caller sole ownership of the logger; with the flag on,
// creating it empties an existing log.
std::unique_ptr<IPveSessionLogger> PveSessionLoggerFactory::Create()
{
    if (Data::EnvironmentConst::PveSessionLoggerEnabled())
        return std::make_unique<PveSessionLogger>();
    return std::make_unique<NullObjectSessionLogger>();
}

} // namespace UI::Battle
