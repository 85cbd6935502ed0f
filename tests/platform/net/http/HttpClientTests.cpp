// HttpClient over the libcurl transport, against a scripted server on loopback.
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"
#include "platform/net/http/DelegatingHandler.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/http/HttpClientHandler.h"
#include "platform/net/http/HttpRequestException.h"
#include "platform/net/http/HttpStatusCode.h"
#include "platform/net/http/OperationCanceledException.h"
#include "support/FakeSteadyClock.h"
#include "support/Pump.h"
#include "support/Frames.h"
#include "support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Platform::Net;
using Platform::Async::RunSync;
using Platform::Async::Task;
using TestSupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

// Sends requests through HttpClient to a scripted server on the same machine and checks what each
// side saw. The server's lambda chooses the answer and Requests() records what arrived. Most tests
// drive a task to its end with RunSync; those that need a request to stay pending work the shared
// main-thread dispatcher by hand. The last tests need no network and cover status names, the text
// form of a request and the origin of an address.
TEST(HttpClient, SendsTheRequestAndReadsTheWholeAnswerOnTheMainThread)
{
    ScriptedHttpServer server([](auto const& request) {
        return Reply::Json("{\"echo\":\"" + request.Body + "\"}", 201)
            .With("Set-Cookie", "a=1")
            .With("Set-Cookie", "b=2")
            .With("x-correlation", "c-1");
    });
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    client.DefaultRequestHeaders().Add("Accept-Language", "ru-RU");
    auto const mainThread = std::this_thread::get_id();
    // The lambda is called on the spot and captures by reference. Its temporary object lives until
    // the whole statement ends, so the captures stay valid while RunSync drives the coroutine.
    auto response = RunSync([&]() -> Task<HttpResponseMessage> {
        HttpRequestMessage request("POST", "/api/v1/heroes/find");
        request.Headers.Add("X-Multi", "one");
        request.Headers.Add("X-Multi", "two");
        request.Content = HttpContent::FromString("hello", "application/json");
        auto answer = co_await client.SendAsync(std::move(request));
        // Checked after the await, since that is where the coroutine could have been resumed on
        // another thread.
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        co_return answer;
    }());

    EXPECT_EQ(response.StatusCode, 201);
    EXPECT_EQ(response.Content.ReadAsString(), "{\"echo\":\"hello\"}");
    // Repeated headers stay separate values, and the lookup ignores case: the server wrote
    // Set-Cookie.
    EXPECT_EQ(response.Headers.GetValues("set-cookie"), (std::vector<std::string> { "a=1", "b=2" }));
    EXPECT_EQ(response.Headers.GetFirst("X-Correlation"), "c-1");
    EXPECT_EQ(response.Content.ContentType(), "application/json; charset=utf-8");
    EXPECT_EQ(response.RequestUri, server.BaseUrl() + "/api/v1/heroes/find");

    // The at() call throws if no request arrived, so the checks below never read a missing entry.
    auto const seen = server.Requests().at(0);
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Target, "/api/v1/heroes/find");
    EXPECT_EQ(seen.Header("Accept-Language"), "ru-RU");
    EXPECT_EQ(seen.Header("X-Multi"), "one, two");
    // The charset was not in the type passed to FromString; it is added on the way out.
    EXPECT_EQ(seen.Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(seen.Body, "hello");
}

TEST(HttpClient, PostWithoutContentSendsAnEmptyUntypedBody)
{
    ScriptedHttpServer server([](auto const&) { return Reply::Json("{}"); });
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    RunSync(client.PostAsync("/api/v1/teams/list", std::nullopt));
    auto const seen = server.Requests().at(0);
    // Even without content a POST states its length, so the server need not wait for a body.
    EXPECT_EQ(seen.Header("Content-Length"), "0");
    EXPECT_FALSE(seen.HasHeader("Content-Type"));
    // libcurl can add an Expect header to a POST by itself, which would cost an extra round trip.
    EXPECT_FALSE(seen.HasHeader("Expect"));
}

TEST(HttpClient, ResolvesRelativeAddressesAgainstTheBase)
{
    HttpClient client;
    client.SetBaseAddress("https://game.example:8443/");
    // The base ends in a slash and this path begins with one, yet a single slash results. The next
    // line reaches the same address without the leading slash.
    EXPECT_EQ(client.ResolveUri("/api/v1/x"), "https://game.example:8443/api/v1/x");
    EXPECT_EQ(client.ResolveUri("api/v1/x"), "https://game.example:8443/api/v1/x");
    // An absolute address ignores the base.
    EXPECT_EQ(client.ResolveUri("https://id.example/connect/token"), "https://id.example/connect/token");
    HttpClient bare;
    EXPECT_THROW((void)bare.ResolveUri("/api"), std::invalid_argument);
}

TEST(HttpClient, ReusesOneConnectionForRequestsInTurn)
{
    ScriptedHttpServer server([](auto const&) { return Reply::Json("{}"); });
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    // Each RunSync ends before the next request starts, so the connection is idle again and can be
    // reused.
    for (int i = 0; i < 3; ++i)
        RunSync(client.PostAsync("/api/v1/server/time", std::nullopt));
    // A second client with no base address still uses the open connection, so connections are
    // shared between clients and do not belong to one of them.
    HttpClient other;
    RunSync(other.GetAsync(server.BaseUrl() + "/static/file"));
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(server.Connections(), 1);
}

TEST(HttpClient, OverlappingRequestsAllComplete)
{
    // Echoes the path as the body, so that each answer can be matched to its request.
    ScriptedHttpServer server([](auto const& request) { return Reply::Json(request.Target); });
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    std::vector<Task<HttpResponseMessage>> tasks;
    for (int i = 0; i < 13; ++i)
        tasks.push_back(client.PostAsync("/r" + std::to_string(i), std::nullopt));
    // The results come back in the order of the tasks, whichever finished first, and the loop
    // below relies on that.
    auto responses = RunSync(Platform::Async::WhenAll(std::move(tasks)));
    ASSERT_EQ(responses.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(responses[i].Content.ReadAsString(), "/r" + std::to_string(i));
}

// Frames may run far faster than real time (a headless run): the time-out counts only the latter.
TEST(HttpClient, TimeOutOnTheSteadyClockRaisesACancellation)
{
    // The server never answers, so the time-out alone can end this request.
    ScriptedHttpServer server([](auto const&) { return Reply::Hang(); });
    TestSupport::FakeSteadyClock steady;
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    client.SetTimeout(60);
    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    // Holds the running request and its outcome without blocking, so the test can move both clocks
    // itself. Take() later raises the stored failure.
    Platform::Async::CapturedTask<Platform::Net::HttpResponseMessage> request(client.PostAsync("/slow", std::nullopt));
    // 7200 frames of 1/60 s make 120 s on the frame clock, twice the time-out.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        dispatcher.AdvanceClock(1.0 / 60);
        dispatcher.Drain();
    }
    EXPECT_FALSE(request.IsDone()) << "two minutes of frames are no time-out";
    // Stops just short of the limit; the 0.1 s added below brings the steady clock to the full 60.
    steady.Advance(59.9);
    dispatcher.Drain();
    EXPECT_FALSE(request.IsDone());
    steady.Advance(0.1);
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return request.IsDone(); }));
    try {
        request.Take();
        FAIL() << "the request should time out";
    } catch (HttpTimeoutException const& error) {
        // The exact wording is pinned, with the configured seconds filled in.
        EXPECT_STREQ(error.what(), "The request was canceled due to the configured HttpClient.Timeout of 60 seconds elapsing.");
    }
    // The timer went with the request: nothing is left waiting on either clock.
    EXPECT_EQ(dispatcher.PendingTimers(), 0u);
    EXPECT_EQ(dispatcher.PendingSteadyTimers(), 0u);
}

TEST(HttpClient, TransportFailuresNameTheStepThatFailed)
{
    // The server is destroyed at the end of the block, which leaves a port number on which nothing
    // listens any more.
    int closedPort;
    {
        ScriptedHttpServer gone;
        closedPort = gone.Port();
    }
    HttpClient client;
    try {
        RunSync(client.GetAsync("http://127.0.0.1:" + std::to_string(closedPort) + "/x"));
        FAIL() << "connecting should fail";
    } catch (HttpRequestException const& error) {
        EXPECT_EQ(error.Step(), "connecting");
    }

    // Here the connection succeeds and is then closed without an answer, so the failure belongs to
    // a later step than the one above.
    ScriptedHttpServer rude([](auto const&) { return Reply::Close(); });
    try {
        RunSync(client.GetAsync(rude.BaseUrl() + "/x"));
        FAIL() << "a closed connection should fail";
    } catch (HttpRequestException const& error) {
        EXPECT_EQ(error.Step(), "receiving the answer");
        EXPECT_NE(std::string(error.what()).find(rude.BaseUrl()), std::string::npos);
    }
}

TEST(HttpClient, RefusesHeadersThatWouldSplitTheirLineAndNamesThemButNotTheirValues)
{
    ScriptedHttpServer server([](auto const&) { return Reply::Json("{}"); });
    HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    struct Case {
        std::string name;
        std::string value;
        std::string named; // as the error shows the name
    };
    // A line can be split by CR LF, by LF or CR alone, and a NUL can cut a C string short. The NUL
    // case passes its length of 17, since the literal would otherwise end after "secret". The last
    // case puts the break in the name.
    std::vector<Case> const cases {
        { "Authorization", "Bearer secret\r\nX-Injected: 1", "Authorization" },
        { "X-Token", "secret\nX-Injected: 1", "X-Token" },
        { "X-Token", "secret\rX-Injected: 1", "X-Token" },
        { "X-Token", std::string("secret\0X-Injected", 17), "X-Token" },
        { "X-Injected: 1\r\nX-Name", "v", "X-Injected: 1\\r\\nX-Name" },
    };
    for (auto const& c : cases) {
        HttpRequestMessage request("GET", "/x");
        request.Headers.Add("Accept", "application/json");
        request.Headers.Add(c.name, c.value);
        try {
            RunSync(client.SendAsync(std::move(request)));
            ADD_FAILURE() << c.named << " was sent";
        } catch (HttpRequestException const& error) {
            std::string const what = error.what();
            // The refusal comes before any connection is made.
            EXPECT_EQ(error.Step(), "preparing the request");
            // Line breaks in a name are shown as visible escapes, so the message itself stays on
            // one line.
            EXPECT_NE(what.find("header '" + c.named + "'"), std::string::npos) << what;
            // The value may hold a credential, so the message must not repeat it.
            EXPECT_EQ(what.find("secret"), std::string::npos) << what;
            // The explicit length of 3 keeps the NUL in the searched set; without it the view
            // would end before that character.
            EXPECT_EQ(what.find_first_of(std::string_view("\r\n\0", 3)), std::string::npos) << what;
        }
    }

    // Headers added for every request and the body's type pass the same check.
    client.DefaultRequestHeaders().Add("Authorization", "Bearer secret\r\nX-Injected: 1");
    EXPECT_THROW(RunSync(client.GetAsync("/x")), HttpRequestException);
    // Removed so that the next refusal can come from the content type alone.
    client.DefaultRequestHeaders().Remove("Authorization");
    std::optional<HttpContent> typed = HttpContent::FromString("{}", "application/json\r\nX-Injected: 1");
    EXPECT_THROW(RunSync(client.PostAsync("/x", std::move(typed))), HttpRequestException);
    EXPECT_TRUE(server.Requests().empty()) << "nothing reached the server";

    // Ordinary values, tabs and non-ASCII bytes included, still go out.
    client.DefaultRequestHeaders().Add("X-Plain", "a\tb \xC3\xA9");
    RunSync(client.GetAsync("/x"));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The bytes arrive unchanged: the tab is kept and the two bytes of the UTF-8 letter are not
    // re-encoded.
    EXPECT_EQ(server.Requests()[0].Header("X-Plain"), "a\tb \xC3\xA9");
}

TEST(HttpClient, HandlersSeeTheRequestInOrderAndTheAnswerInReverse)
{
    // Sends back the trail header as the body, so the answer shows what the handlers had added by
    // the time the request went out.
    ScriptedHttpServer server([](auto const& request) { return Reply::Text(request.Header("X-Trail")); });
    // Adds its name to the request on the way in and to the log on the way out. The log is held by
    // reference, so it must outlive the handler chain.
    struct Tag : DelegatingHandler {
        Tag(std::string name, std::vector<std::string>& log, std::shared_ptr<HttpMessageHandler> inner)
            : DelegatingHandler(std::move(inner))
            , _name(std::move(name))
            , _log(log)
        {
        }
        Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken token) override
        {
            auto trail = request.Headers.GetFirst("X-Trail").value_or("");
            request.Headers.Set("X-Trail", trail + _name);
            // Code above this await runs from the outermost handler inwards, code below it from
            // the innermost outwards. The request is moved away here and must not be read
            // afterwards.
            auto response = co_await DelegatingHandler::SendAsync(std::move(request), std::move(token));
            _log.push_back(_name);
            co_return response;
        }
        std::string _name;
        std::vector<std::string>& _log;
    };
    std::vector<std::string> log;
    auto inner = std::make_shared<Tag>("b", log, std::make_shared<HttpClientHandler>());
    // The chain is a, then b, then the real transport. The trail therefore reads "ab", while the
    // log is filled as b, a.
    HttpClient client(std::make_shared<Tag>("a", log, inner));
    auto response = RunSync(client.GetAsync(server.BaseUrl() + "/"));
    EXPECT_EQ(response.Content.ReadAsString(), "ab");
    EXPECT_EQ(log, (std::vector<std::string> { "b", "a" }));
}

namespace {
// Starts at once and is destroyed by its owner, as an engine routine is when its object goes.
struct OwnedRoutine {
    struct promise_type {
        OwnedRoutine get_return_object() { return OwnedRoutine { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        // The body runs as soon as it is called, up to its first real suspension.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive after the body has finished, so the
        // destructor below can destroy it in either case. Otherwise a finished frame would be
        // destroyed twice.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { }
    };
    ~OwnedRoutine() { handle.destroy(); }
    std::coroutine_handle<promise_type> handle;
};
} // namespace

TEST(HttpClient, AnAbandonedRequestIsAbortedAndResumesNothing)
{
    ScriptedHttpServer server([](auto const&) { return Reply::Hang(); });
    HttpClient client;
    bool resumed = false;
    {
        // The lambda object is gone after this statement while its coroutine is still waiting, so
        // everything it uses is passed as a parameter and nothing is captured.
        auto routine = [](HttpClient& c, std::string url, bool& flag) -> OwnedRoutine {
            (void)co_await c.GetAsync(std::move(url));
            flag = true;
        }(client, server.BaseUrl() + "/", resumed);
        auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
        // Waits until the server has seen the request, so it is truly under way when the block
        // ends and destroys the routine.
        while (server.Requests().empty())
            dispatcher.WaitForWork(std::chrono::milliseconds(5));
    }
    // The abort reaches the worker, whose completion must not touch the destroyed frame.
    ScriptedHttpServer other([](auto const&) { return Reply::Text("ok"); });
    // The same client must still work after the abort, and this full exchange gives the aborted
    // request time to report back.
    EXPECT_EQ(RunSync(client.GetAsync(other.BaseUrl() + "/")).Content.ReadAsString(), "ok");
    // Runs whatever is still queued, so a late completion would show up before the flag is
    // checked.
    Platform::Async::MainThreadDispatcher::Instance().Drain();
    EXPECT_FALSE(resumed);
}

TEST(HttpStatusCode, NamesCodesAfterTheirReasonPhrases)
{
    struct Case {
        int code;
        char const* name;
    };
    // Names are the reason phrases without spaces. A code with no name, such as 299, comes back as
    // its digits.
    for (auto const& c :
        std::initializer_list<Case> { { 200, "OK" }, { 304, "NotModified" }, { 400, "BadRequest" }, { 401, "Unauthorized" },
            { 404, "NotFound" }, { 500, "InternalServerError" }, { 503, "ServiceUnavailable" }, { 299, "299" }, { 599, "599" } })
        EXPECT_EQ(StatusCodeName(c.code), c.name) << c.code;
}

TEST(HttpRequestMessage, TextFormListsHeadersButHidesCredentials)
{
    HttpRequestMessage request("POST", "https://game.example/api/v1/users/get-me");
    request.Headers.Add("Accept-Language", "en-EN");
    request.Headers.Add("Authorization", "Bearer secret-token");
    request.Content = HttpContent::FromString("{}", "application/json");
    // The text lists the content's type along with the request's own headers.
    auto const text = request.ToString();
    EXPECT_NE(text.find("Method: POST, RequestUri: 'https://game.example/api/v1/users/get-me'"), std::string::npos);
    EXPECT_NE(text.find("  Accept-Language: en-EN\n"), std::string::npos);
    EXPECT_NE(text.find("  Content-Type: application/json; charset=utf-8\n"), std::string::npos);
    // The header was added with this token, so its absence shows that the value was held back.
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
}

TEST(HttpRequestMessage, OriginOfAnAddress)
{
    struct Case {
        char const* uri;
        char const* origin;
    };
    for (auto const& c : std::initializer_list<Case> { { "https://Game.Example/api", "https://game.example:443" },
             { "http://127.0.0.1:5000/x?y", "http://127.0.0.1:5000" }, { "HTTP://h", "http://h:80" },
             { "https://user:pw@evil.example@game.example/", "https://game.example:443" }, { "https://[::1]:9/", "https://[::1]:9" },
             { "/relative", "" } })
        EXPECT_EQ(OriginOf(c.uri), c.origin) << c.uri;
}
