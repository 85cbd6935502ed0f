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
    bool Headless = false; // no window
    std::optional<std::uint64_t> Frames; // run this many frames, then exit
    bool Fast = false; // headless: frames on the virtual clock, as fast as they run
    bool Gallery = false; // show a gallery page instead of the game
    std::string GalleryPage = "widgets"; // which one (GallerySceneBuilder::Pages)
    int WindowWidth = 540; // the window's size in pixels (headless: the frame's)
    int WindowHeight = 960;
    std::string Screenshot; // with Frames: write the last frame to this PNG file
    bool Version = false;
    bool Help = false;

    // Throws CommandLineError naming the argument at fault.
    static CommandLine Parse(std::vector<std::string> const& arguments);
    static CommandLine Parse(int argc, char** argv);
    static char const* Usage();
};

} // namespace Runeholm::App
