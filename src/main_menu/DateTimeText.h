// DateTimeText: server ticks to local time, and composite texts such as "{0:hh:mm d MMMM}".
#pragma once

#include "main_menu/CultureDateNames.h"

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runeholm::UI::MainMenu {

// Ticks are 100-nanosecond units since 0001-01-01 00:00 UTC. Patterns know d, dd, M, MM, MMM and
// longer (MMMM and beyond: the full name), h, hh (12-hour clock, no AM/PM marker), H, HH, m, mm,
// s, ss, yy and yyyy; any other character is copied, and so is text in quotes. Everything in a
// placeholder after the first ':' is the pattern, leading spaces included.
class DateTimeText {
public:
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000;
    static constexpr std::int64_t TicksPerSecond = 10000000;

    // Throws std::out_of_range for ticks outside the years 1 to 9999.
    static std::time_t TicksToUnixSeconds(std::int64_t ticks);
    // The moment in the device's time zone.
    static std::tm LocalTime(std::time_t utcSeconds);

    static std::string FormatPattern(std::tm const& time, std::string const& pattern, CultureDateNames const& culture);
    // "{n}" or "{n:pattern}" for each argument; "{{" and "}}" are literal braces. A placeholder with
    // no argument is an error (std::invalid_argument).
    static std::string FormatComposite(
        std::string const& composite, std::vector<std::tm> const& arguments, CultureDateNames const& culture);
};

} // namespace Runeholm::UI::MainMenu
