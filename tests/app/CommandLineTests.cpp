// CommandLine: what the client accepts and what it refuses.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using Runeholm::App::CommandLine;
using Runeholm::App::CommandLineError;

TEST(CommandLine, ReadsTheOptions)
{
    auto const none = CommandLine::Parse(std::vector<std::string> {});
    EXPECT_FALSE(none.Headless);
    EXPECT_FALSE(none.Frames);

    auto const run = CommandLine::Parse({ "--headless", "--frames", "120" });
    EXPECT_TRUE(run.Headless);
    EXPECT_EQ(run.Frames, 120u);
    EXPECT_FALSE(run.Fast) << "a headless game keeps to real time unless asked";
    EXPECT_TRUE(CommandLine::Parse({ "--headless", "--fast", "--frames", "3" }).Fast);
    EXPECT_TRUE(CommandLine::Parse({ "--version" }).Version);
    EXPECT_TRUE(CommandLine::Parse({ "-h" }).Help);
    // An option follows --gallery directly, so it must not be taken for the page name. The page
    // falls back to widgets, and the window to 540 by 960 as no size is given.
    auto const shot = CommandLine::Parse({ "--gallery", "--frames", "3", "--screenshot", "out.png" });
    EXPECT_TRUE(shot.Gallery);
    EXPECT_EQ(shot.GalleryPage, "widgets");
    EXPECT_EQ(shot.Screenshot, "out.png");
    EXPECT_EQ(shot.WindowWidth, 540);
    EXPECT_EQ(shot.WindowHeight, 960);

    // Here the word after --gallery is the page, and 1280x720 splits at the x into width and
    // height.
    auto const page = CommandLine::Parse({ "--gallery", "city", "--window", "1280x720" });
    EXPECT_EQ(page.GalleryPage, "city");
    EXPECT_EQ(page.WindowWidth, 1280);
    EXPECT_EQ(page.WindowHeight, 720);
}

// Some rows are malformed values, such as a frame count too large for 64 bits or a window with a
// zero side. Others are well formed but lack a partner: --screenshot without --frames, and --fast
// without --headless. The failure message prints a row's last argument, so no row may be empty.
TEST(CommandLine, RefusesWhatItDoesNotUnderstand)
{
    for (auto const& arguments :
        std::vector<std::vector<std::string>> { { "--frames" }, { "--frames", "" }, { "--frames", "-1" }, { "--frames", "12x" },
            { "--frames", "99999999999999999999999" }, { "--fullscreen" }, { "MainMenu" }, { "--screenshot", "out.png" },
            { "--frames", "3", "--screenshot" }, { "--gallery", "nowhere" }, { "--window" }, { "--window", "800" }, { "--window", "800x" },
            { "--window", "x700" }, { "--window", "0x700" }, { "--window", "800x700x2" }, { "--window", "-800x700" }, { "--fast" } })
        EXPECT_THROW(CommandLine::Parse(arguments), CommandLineError) << arguments.back();
}
