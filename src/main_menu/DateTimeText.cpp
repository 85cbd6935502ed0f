// DateTimeText: tick conversion and a small custom date pattern formatter.
#include "main_menu/DateTimeText.h"

namespace Runeholm::UI::MainMenu {

namespace {

// Turns server ticks into Unix seconds and local calendar fields, and writes such fields out
// through text patterns. FormatComposite finds the placeholders and hands each pattern to
// FormatPattern, which works through it one run of equal characters at a time. HasDayNumber reads
// the whole pattern beforehand, because a day number after the month also changes the month's
// form. No state is kept between calls.
constexpr std::int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999

// Pads on the left and never cuts: 7 at width 2 gives "07", 2024 at width 1 stays "2024".
std::string Padded(int value, std::size_t width)
{
    std::string text = std::to_string(value);
    while (text.size() < width)
        text.insert(text.begin(), '0');
    return text;
}

// The start must lie inside the pattern. The result is then at least 1, so loops that step by it
// move forward.
std::size_t RunLength(std::string const& pattern, std::size_t at)
{
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at])
        ++end;
    return end - at;
}

// A month name takes its genitive form when the pattern also shows a day number.
bool HasDayNumber(std::string const& pattern)
{
    for (std::size_t i = 0; i < pattern.size();) {
        char const c = pattern[i];
        // A d inside quotes is text and no day number. An unclosed quote reaches to the end, as it
        // does in FormatPattern.
        if (c == '\'' || c == '"') {
            std::size_t const close = pattern.find(c, i + 1);
            i = close == std::string::npos ? pattern.size() : close + 1;
            continue;
        }
        std::size_t const run = RunLength(pattern, i);
        if (c == 'd' && run <= 2)
            return true;
        i += run;
    }
    return false;
}

} // namespace

std::time_t DateTimeText::TicksToUnixSeconds(std::int64_t ticks)
{
    // Checked first, which also keeps the subtraction below from overflowing.
    if (ticks < 0 || ticks > MaxTicks)
        throw std::out_of_range("ticks outside the calendar: " + std::to_string(ticks));
    std::int64_t const sinceEpoch = ticks - UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TicksPerSecond;
    // Integer division cuts towards zero, which is too late for moments before 1970: -5000000
    // ticks divide to 0, and this step makes it -1.
    if (sinceEpoch % TicksPerSecond < 0)
        --seconds; // whole seconds, rounded towards the past
    return static_cast<std::time_t>(seconds);
}

std::tm DateTimeText::LocalTime(std::time_t utcSeconds)
{
    std::tm local = {};
    // localtime_r fills the caller's own struct, where localtime would use a shared one, and
    // returns null if the time cannot be represented.
    if (!localtime_r(&utcSeconds, &local))
        throw std::out_of_range("time outside the local calendar");
    return local;
}

std::string DateTimeText::FormatPattern(std::tm const& time, std::string const& pattern, CultureDateNames const& culture)
{
    bool const genitive = HasDayNumber(pattern);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char const c = pattern[i];
        if (c == '\'' || c == '"') {
            std::size_t const close = pattern.find(c, i + 1);
            // With no closing quote the rest of the pattern is literal, and end + 1 lies past the
            // size, which ends the loop.
            std::size_t const end = close == std::string::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // The character after a backslash is copied as it is. A backslash at the very end goes on
        // to the default case and is copied itself.
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        std::size_t const run = RunLength(pattern, i);
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        int const hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
        switch (c) {
        case 'd':
            out += Padded(time.tm_mday, run >= 2 ? 2 : 1);
            break;
        case 'M':
            // Three letters use the nominative and are cut to three bytes for English only;
            // Cyrillic and Chinese characters take several bytes each, so a cut could split one.
            if (run >= 4)
                out += culture.MonthName(time.tm_mon + 1, genitive);
            else if (run == 3)
                out += culture.MonthName(time.tm_mon + 1, false).substr(0, culture.Language() == "en" ? 3 : std::string::npos);
            else
                out += Padded(time.tm_mon + 1, run);
            break;
        case 'h':
            out += Padded(hour12, run >= 2 ? 2 : 1);
            break;
        case 'H':
            out += Padded(time.tm_hour, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out += Padded(time.tm_min, run >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(time.tm_sec, run >= 2 ? 2 : 1);
            break;
        case 'y': {
            int const year = time.tm_year + 1900;
            // One or two letters show the last two digits: 2005 gives "5" for y, "05" for yy and
            // "2005" for yyyy.
            out += run <= 2 ? Padded(year % 100, run) : Padded(year, run);
            break;
        }
        default:
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::string DateTimeText::FormatComposite(
    std::string const& composite, std::vector<std::tm> const& arguments, CultureDateNames const& culture)
{
    std::string out;
    for (std::size_t i = 0; i < composite.size(); ++i) {
        char const c = composite[i];
        // Doubled braces are tested before a placeholder may open, or "{{" would be read as one. A
        // single '}' outside a placeholder is copied.
        if ((c == '{' || c == '}') && i + 1 < composite.size() && composite[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // The first '}' ends the placeholder, even if it stands in quotes inside the pattern.
        std::size_t const close = composite.find('}', i);
        if (close == std::string::npos)
            throw std::invalid_argument("unclosed placeholder in \"" + composite + "\"");
        std::string const inside = composite.substr(i + 1, close - i - 1);
        std::size_t const colon = inside.find(':');
        std::string const index = inside.substr(0, colon);
        std::size_t argument = 0;
        // The order of the tests matters: only digits and spaces reach stoul, and argument is set
        // here before it is compared and used.
        if (index.empty() || index.find_first_not_of("0123456789 ") != std::string::npos
            || (argument = std::stoul(index)) >= arguments.size())
            throw std::invalid_argument("no argument for {" + inside + "} in \"" + composite + "\"");
        // Without a pattern, the general date and time.
        std::string const pattern = colon == std::string::npos ? "dd.MM.yyyy HH:mm:ss" : inside.substr(colon + 1);
        out += FormatPattern(arguments[argument], pattern, culture);
        // The loop's own ++i then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace Runeholm::UI::MainMenu
