// Tests of the headless web view against a loopback sign-in page.
#include "platform/services/HeadlessWebViewFactory.h"
#include "platform/services/SignInSite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform::Services;
using Platform::Async::MainThreadDispatcher;

namespace {

// Runs the headless view against the scripted sign-in site on loopback. Make builds a view with
// the given credentials, and its callbacks file page loads and page errors in the shared record.
// Results arrive through the dispatcher, so tests pump it until the expected number has come, then
// compare addresses with the requests the server saw. A redirect to the game's scheme is expected
// among the errors, not the loads.
struct Reached {
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
    std::vector<std::string> errors;
};

class HeadlessWebViewTest : public ::testing::Test {
protected:
    std::unique_ptr<IWebView> Make(HeadlessSignIn signIn)
    {
        HeadlessWebViewFactory factory(std::move(signIn), dispatcher);
        WebViewCallbacks callbacks;
        callbacks.pageLoaded = [this](std::string const& url) { reached.loaded.push_back(url); };
        // Both lists grow together, so the same index in failed and errors describes the same
        // event.
        callbacks.pageError = [this](std::string const& url, std::string const& error) {
            reached.failed.push_back(url);
            reached.errors.push_back(error);
        };
        return factory.Create({}, callbacks);
    }

    MainThreadDispatcher dispatcher;
    TestSupport::ScriptedHttpServer server { ServicesTests::SignInSite };
    Reached reached;
};

} // namespace

TEST_F(HeadlessWebViewTest, SignsInAndReportsTheGameRedirectWithoutLoadingIt)
{
    // The ampersand tests form encoding: the site compares the raw field with d%26mo, and an
    // unescaped one would split the password into two pairs.
    auto view = Make({ "demo", "d&mo" });
    std::string const start = server.BaseUrl() + "/connect/authorize?client_id=runeholm-mobile";
    view->LoadUrl(start);
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return !reached.failed.empty(); }));
    EXPECT_EQ(reached.loaded, std::vector<std::string> { start });
    EXPECT_EQ(
        reached.failed, std::vector<std::string> { "runeholm://oauthredirect/signin-oidc?code=abc123&scope=runeholm&session_state=q" });
    auto const requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Method, "POST");
    // The form's action is written with &amp; and relative to the host; the request shows it
    // decoded and resolved.
    EXPECT_EQ(requests[1].Target, "/connect/authorize?client_id=runeholm-mobile&state=1");
    EXPECT_EQ(requests[1].Header("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(HeadlessWebViewTest, ARefusedSignInEndsOnThePageAndIsNotRetried)
{
    auto view = Make({ "demo", "wrong" });
    std::string const start = server.BaseUrl() + "/connect/authorize";
    view->LoadUrl(start);
    // The first load is the sign-in page, the second the same page sent in answer to the refused
    // form.
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return reached.loaded.size() == 2; }));
    EXPECT_TRUE(reached.failed.empty());
    EXPECT_EQ(reached.loaded[1], server.BaseUrl() + "/connect/authorize?client_id=runeholm-mobile&state=1"); // the form's target
    view.reset(); // the agent is idle; no request may follow
    // One GET and one POST; a second attempt at signing in would make three.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HeadlessWebViewTest, FollowsRedirectsAndReportsTheAddressItEndsOn)
{
    auto view = Make({});
    view->LoadUrl(server.BaseUrl() + "/hop");
    // The loads are issued without waiting in between, and their results must still come in order.
    view->LoadUrl(server.BaseUrl() + "/away");
    view->LoadUrl(server.BaseUrl() + "/nowhere");
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return reached.loaded.size() + reached.failed.size() == 3; }));
    // /nowhere is answered with status 404 and a body, and still counts as a loaded page.
    EXPECT_EQ(reached.loaded, (std::vector<std::string> { server.BaseUrl() + "/plain", server.BaseUrl() + "/nowhere" }));
    EXPECT_EQ(reached.failed, std::vector<std::string> { "runeholm://oauthredirect/signin-oidc?code=zz&state=1" });
}

TEST_F(HeadlessWebViewTest, ClearedCookiesAreNotSentAgain)
{
    auto view = Make({ "demo", "d&mo" });
    view->LoadUrl(server.BaseUrl() + "/connect/authorize");
    view->LoadUrl(server.BaseUrl() + "/plain");
    // Called before the dispatcher has been pumped, so clearing has to take its place in order
    // between the two loads of /plain.
    view->ClearCookies();
    view->LoadUrl(server.BaseUrl() + "/plain");
    // The three loads are the sign-in page and /plain twice; the accepted sign-in ends as an error
    // entry and is not counted.
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return reached.loaded.size() == 3; }));
    auto const requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Requests 0 and 1 are the GET and POST of the sign-in, 2 is /plain with the cookie from
    // request 0, and 3 is /plain after clearing.
    EXPECT_TRUE(requests[2].HasHeader("cookie"));
    EXPECT_FALSE(requests[3].HasHeader("cookie"));
}

TEST_F(HeadlessWebViewTest, AnUnreachableAddressIsReportedAsAnErrorWithItsCause)
{
    auto view = Make({});
    // Nothing is expected to listen on port 1, so the connection fails without any server taking
    // part.
    view->LoadUrl("http://127.0.0.1:1/connect/authorize");
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return !reached.failed.empty(); }));
    EXPECT_EQ(reached.failed[0], "http://127.0.0.1:1/connect/authorize");
    EXPECT_NE(reached.errors[0].find("load: "), std::string::npos);
}

TEST_F(HeadlessWebViewTest, ACallbackMayDestroyItsViewAndNothingArrivesAfterwards)
{
    // Declared outside the callback so that the callback can destroy the view while it is still
    // being called by it.
    std::unique_ptr<IWebView> view;
    int calls = 0;
    HeadlessWebViewFactory factory({}, dispatcher);
    WebViewCallbacks callbacks;
    callbacks.pageLoaded = [&](std::string const&) {
        ++calls;
        view.reset();
    };
    view = factory.Create({}, callbacks);
    view->LoadUrl(server.BaseUrl() + "/plain");
    // This second load gives the test something that could wrongly arrive after the view is gone.
    view->LoadUrl(server.BaseUrl() + "/plain");
    ASSERT_TRUE(ServicesTests::PumpUntil(dispatcher, [&] { return view == nullptr; }));
    // Whatever the worker had finished before it stopped is dropped, not delivered.
    while (dispatcher.Drain() > 0) { }
    EXPECT_EQ(calls, 1);
}
