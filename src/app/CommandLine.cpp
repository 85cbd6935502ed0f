// CommandLine: parsing the client's options.
#include "app/CommandLine.h"

#include <charconv>

namespace Runeholm::App {

char const* CommandLine::Usage()
{
    return "usage: runeholm [--headless] [--gallery] [--frames N [--screenshot FILE]] [--version] [--help]\n"
           "  --headless         run without a window\n"
           "  --gallery          show every sprite and widget instead of the game\n"
           "  --frames N         run N frames (headless: on a virtual clock), then exit\n"
           "  --screenshot FILE  with --frames: write the last frame to FILE as PNG\n";
}

CommandLine CommandLine::Parse(int argc, char** argv)
{
    return Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

CommandLine CommandLine::Parse(std::vector<std::string> const& arguments)
{
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        auto const& arg = arguments[i];
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--gallery") {
            options.Gallery = true;
        } else if (arg == "--screenshot") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                throw CommandLineError("--screenshot needs a file name");
            options.Screenshot = arguments[++i];
        } else if (arg == "--frames") {
            if (i + 1 == arguments.size())
                throw CommandLineError("--frames needs a number of frames");
            auto const& value = arguments[++i];
            std::uint64_t count = 0;
            auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
                throw CommandLineError("--frames needs a whole number, not \"" + value + "\"");
            options.Frames = count;
        } else {
            throw CommandLineError("unknown argument \"" + arg + "\"");
        }
    }
    if (!options.Screenshot.empty() && !options.Frames)
        throw CommandLineError("--screenshot needs --frames N");
    return options;
}

} // namespace Runeholm::App
