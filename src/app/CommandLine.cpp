// CommandLine: parsing the client's options.
#include "app/CommandLine.h"

#include "app/GallerySceneBuilder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Runeholm::App {

// Turns the program's arguments into a CommandLine value. The argv overload drops the program name
// and passes the rest to the vector overload, which reads them from left to right over the
// struct's defaults and throws CommandLineError at the first one it can't accept. Options that
// depend on each other are checked after the loop, so their order doesn't matter. Version and Help
// are only recorded here; printing the usage text and exiting are left to the caller.
char const* CommandLine::Usage()
{
    return "usage: runeholm [--headless [--fast]] [--window WxH] [--gallery [PAGE]] [--frames N [--screenshot FILE]] [--version] [--help]\n"
           "  --headless         run without a window (the game: 60 frames a second of real time)\n"
           "  --fast             with --headless: frames on a virtual clock, as fast as they run\n"
           "  --window WxH       a window (headless: frames) of W by H pixels (default 540x960)\n"
           "  --gallery [PAGE]   show a page instead of the game: widgets (every sprite and widget, the\n"
           "                     default), city (the City with sample values), city-profile, maintenance,\n"
           "                     popup, cards\n"
           "  --frames N         run N frames, then exit\n"
           "  --screenshot FILE  with --frames: write the last frame to FILE as PNG\n";
}

CommandLine CommandLine::Parse(int argc, char** argv)
{
    // With argc 0 there is no program name to skip: the range is then argv to argv, which is
    // empty, while a fixed argv + 1 would start past its end.
    return Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

CommandLine CommandLine::Parse(std::vector<std::string> const& arguments)
{
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto const& arg = arguments[i];
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--fast") {
            options.Fast = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--gallery") {
            options.Gallery = true;
            // The page is optional, so the next argument is taken only if it doesn't start with
            // "--": "--gallery --headless" keeps the default page. A single dash doesn't count, so
            // "--gallery -h" looks for a page named "-h" and throws.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                auto const& page = arguments[++i];
                auto const& pages = GallerySceneBuilder::Pages();
                if (std::find(pages.begin(), pages.end(), page) == pages.end())
                    throw CommandLineError("--gallery has no page \"" + page + "\"");
                options.GalleryPage = page;
            }
        } else if (arg == "--window") {
            if (i + 1 == arguments.size())
                throw CommandLineError("--window needs a size such as 800x700");
            auto const& value = arguments[++i];
            auto const x = value.find('x');
            int width = 0, height = 0;
            // from_chars stops at the first character that isn't part of a number, so the end
            // check is what rejects "700px" or the "700x2" of "800x700x2". A minus sign does parse
            // into an int; the range check, 1 to 16384, then refuses it.
            auto const number = [](std::string_view text, int& out) {
                auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
                return !text.empty() && error == std::errc() && end == text.data() + text.size() && out > 0 && out <= 16384;
            };
            if (x == std::string::npos || !number(std::string_view(value).substr(0, x), width)
                || !number(std::string_view(value).substr(x + 1), height))
                throw CommandLineError("--window needs a size such as 800x700, not \"" + value + "\"");
            options.WindowWidth = width;
            options.WindowHeight = height;
        } else if (arg == "--screenshot") {
            // An empty name is refused because an empty Screenshot means that none was asked for.
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                throw CommandLineError("--screenshot needs a file name");
            options.Screenshot = arguments[++i];
        } else if (arg == "--frames") {
            if (i + 1 == arguments.size())
                throw CommandLineError("--frames needs a number of frames");
            auto const& value = arguments[++i];
            std::uint64_t count = 0;
            // The count is unsigned, so "-1" fails to parse, and a value beyond 64 bits comes back
            // as an error too. Zero is accepted.
            auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
                throw CommandLineError("--frames needs a whole number, not \"" + value + "\"");
            options.Frames = count;
        } else {
            throw CommandLineError("unknown argument \"" + arg + "\"");
        }
    }
    // Frames is tested for presence, not for its value, so "--frames 0" satisfies --screenshot.
    if (options.Fast && !options.Headless)
        throw CommandLineError("--fast needs --headless");
    if (!options.Screenshot.empty() && !options.Frames)
        throw CommandLineError("--screenshot needs --frames N");
    return options;
}

} // namespace Runeholm::App
