// Tests of the desktop web view and its WebKit helper; they need a display (the test script
// provides a virtual one) and skip without one.
#include "platform/services/ChildProcess.h"
#include "platform/services/DesktopWebViewFactory.h"
#include "platform/services/SignInSite.h"
#include "platform/services/WebViewException.h"
#include "platform/services/WebViewLineProtocol.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Platform::Services;
using Platform::Async::MainThreadDispatcher;

namespace {

// Drives the desktop view in three ways: through the factory with callbacks, by speaking the line
// protocol straight to the helper process, and with a shell script in the helper's place that
// records its input. The fixture skips its tests when DISPLAY is unset or no helper is located.
// Its callbacks append addresses to two lists, and a test has to pump the dispatcher before it
// reads them.
class DesktopWebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        if (DesktopWebViewFactory::LocateHelper().empty())
            GTEST_SKIP() << "runeholm-webview was not built";
    }

    std::unique_ptr<IWebView> Make()
    {
        // The factory is gone once Make returns, so the view has to keep working without it. The
        // first argument, a helper path in the tests that use a plain TEST, is left empty here.
        DesktopWebViewFactory factory(
            {},
            [] {
                return WindowArea { 0, 0, 400, 600 };
            },
            dispatcher);
        WebViewCallbacks callbacks;
        // Both callbacks capture the fixture, so a view must not outlive it; tests keep the view
        // in a local, which is destroyed first.
        callbacks.pageLoaded = [this](std::string const& url) { loaded.push_back(url); };
        callbacks.pageError = [this](std::string const& url, std::string const&) { failed.push_back(url); };
        return factory.Create({}, callbacks);
    }

    MainThreadDispatcher dispatcher;
    TestSupport::ScriptedHttpServer server { ServicesTests::SignInSite };
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
};

} // namespace

TEST_F(DesktopWebViewTest, ReportsLoadedPagesAndStopsAtTheGameRedirect)
{
    auto view = Make();
    view->ClearCookies();
    view->SetMargins(0, 140, 0, 0);
    view->SetVisibility(true);
    EXPECT_TRUE(view->GetVisibility());
    // /hop answers with a redirect to /plain, and the reported address has to be the one reached,
    // not the one asked for.
    view->LoadUrl(server.BaseUrl() + "/hop");
    ASSERT_TRUE(ServicesTests::PumpUntil(
        dispatcher, [&] { return !loaded.empty(); }, std::chrono::seconds(60)));
    EXPECT_EQ(loaded[0], server.BaseUrl() + "/plain");

    view->LoadUrl(server.BaseUrl() + "/away");
    ASSERT_TRUE(ServicesTests::PumpUntil(
        dispatcher, [&] { return !failed.empty(); }, std::chrono::seconds(60)));
    // The redirect to the game's scheme arrives through pageError with its whole query intact. The
    // loaded count staying at 1 shows that it was not also reported as a page.
    EXPECT_EQ(failed[0], "runeholm://oauthredirect/signin-oidc?code=zz&state=1");
    EXPECT_EQ(loaded.size(), 1u);
}

TEST(DesktopWebViewFactory, AMissingHelperFailsNamingTheStep)
{
    MainThreadDispatcher dispatcher;
    DesktopWebViewFactory factory("/nonexistent/runeholm-webview", {}, dispatcher);
    try {
        factory.Create({}, {});
        FAIL() << "created a view without a helper";
    } catch (WebViewException const& error) {
        EXPECT_NE(std::string(error.what()).find("start /nonexistent/runeholm-webview"), std::string::npos) << error.what();
    }
}

TEST_F(DesktopWebViewTest, TheHelperSavesTheVisiblePageAsAPicture)
{
    ChildProcess helper({ DesktopWebViewFactory::LocateHelper() });
    auto const send = [&](WebViewMessage const& message) { helper.WriteLine(WebViewLineProtocol::Encode(message)); };
    // Reads until a line decodes to the wanted verb and drops the lines before it, so waits must
    // follow the order of the helper's answers. The 60 seconds bound each ReadLine, not the whole
    // wait. A failed read ends it with nullopt.
    auto const waitFor = [&](std::string const& verb) -> std::optional<WebViewMessage> {
        std::string line;
        while (helper.ReadLine(line, std::chrono::seconds(60)))
            if (auto message = WebViewLineProtocol::Decode(line); message && message->verb == verb)
                return message;
        return std::nullopt;
    };
    std::string const picture = (std::filesystem::temp_directory_path() / ("rh-webview-" + std::to_string(getpid()) + ".png")).string();
    send({ "area", { "0", "0", "400", "600" } });
    send({ "show", {} });
    send({ "load", { server.BaseUrl() + "/connect/authorize" } });
    ASSERT_TRUE(waitFor("loaded"));
    send({ "snapshot", { picture } });
    auto const saved = waitFor("snapshot-saved");
    ASSERT_TRUE(saved);
    std::ifstream file(picture, std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison. A PNG starts with a non-letter
    // byte followed by the letters PNG, hence the offset of 1.
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(picture);
}

// A stand-in helper that records what the client tells it, so that placement needs no display.
TEST(DesktopWebViewFactory, OpenViewsFollowTheGameWindowAndClosedOnesAreLeftAlone)
{
    namespace fs = std::filesystem;
    fs::path const folder = fs::temp_directory_path() / ("rh-webview-area-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::path const helper = folder / "helper";
    // After printing its line, the script copies its input to a file named from its own path and
    // process id, so two views leave two recordings. The temporary stream closes at the end of the
    // statement, before the script is run.
    std::ofstream(helper) << "#!/bin/sh\necho ready\ncat > \"$0.$$\"\n";
    fs::permissions(helper, fs::perms::owner_all);

    MainThreadDispatcher dispatcher;
    WindowArea area { 0, 0, 400, 600 };
    // The area is captured by reference, so the assignment below is what the factory sees when it
    // is told of the change.
    DesktopWebViewFactory factory(
        helper.string(), [&area] { return area; }, dispatcher);
    auto open = factory.Create({}, {});
    auto closed = factory.Create({}, {});
    closed.reset();
    area = { 10, 20, 500, 700 };
    factory.HostAreaChanged();
    // The recordings are read after both views are closed, because cat goes on copying for as long
    // as a helper's input stays open.
    open.reset();

    std::vector<std::vector<std::string>> areas; // per recording: the area lines it got
    for (auto const& entry : fs::directory_iterator(folder)) {
        if (entry.path() == helper)
            continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        // Searching backwards from position 0 makes rfind a prefix test; other lines the helper
        // was sent are ignored.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("area", 0) == 0)
                lines.push_back(line);
        areas.push_back(lines);
    }
    fs::remove_all(folder);
    ASSERT_EQ(areas.size(), 2u);
    // Directory order is unspecified, so the recordings are told apart by length: the closed view
    // has one area line, the open one has two.
    std::sort(areas.begin(), areas.end(), [](auto const& a, auto const& b) { return a.size() < b.size(); });
    EXPECT_EQ(areas[0], (std::vector<std::string> { "area\t0\t0\t400\t600" })) << "a closed view is told nothing more";
    EXPECT_EQ(areas[1], (std::vector<std::string> { "area\t0\t0\t400\t600", "area\t10\t20\t500\t700" }));
}
