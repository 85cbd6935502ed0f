// CommandLine: the client's command-line options.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Runeholm::App {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool Headless = false;                // no window
    std::optional<std::uint64_t> Frames;  // run this many frames (headless: on the virtual clock), then exit
    bool Gallery = false;                 // show every sprite and widget instead of the game
    std::string Screenshot;               // with Frames: write the last frame to this PNG file
    bool Version = false;
    bool Help = false;

    // Throws CommandLineError naming the argument at fault.
    static CommandLine Parse(std::vector<std::string> const& arguments);
    static CommandLine Parse(int argc, char** argv);
    static char const* Usage();
};

} // namespace Runeholm::App
