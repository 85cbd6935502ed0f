// BattleLoadDriver: a realm on loopback and N battle clients on the game's own hub client; reports step latency.
//
//   realm_battle_load [--sessions 1000] [--steps 10] [--pace-ms 250] [--deadline-s 120] [--server-threads 2]
//
// Every session connects with its token, waits for "Init", then sends a legal move every pace
// (at once after each answer when the pace is 0) until it has played its steps; the sessions'
// first moves are spread evenly over one pace and begin when every session has its "Init". A step's latency
// runs from the send to the "Step" event on the client's main thread. The run is bounded by the
// step count and by the deadline; it prints the percentiles and the errors, and fails when any
// session did not finish.
#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Spawn.h"
#include "platform/async/TaskScope.h"
#include "platform/net/signalr/client/HubConnection.h"
#include "realm/events/RealmEvents.h"
#include "realm/http/HttpServer.h"
#include "realm/hubs/HubService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Realm;
using Platform::Net::MsgpackValue;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the realm and its clients in one process. The main function starts the service, opens a PvE
// session and a hub connection per client, then turns a single loop: drain the dispatcher, scan
// the sessions, send the moves that are due, wait briefly. The event handlers run on that same
// thread and write the Session records and the shared latency and error tallies, which the loop
// reads without locks. They hold references into the session vector, so it must not be resized
// while connections can still deliver events.
struct Settings {
    int Sessions = 1000;
    int Steps = 10;
    int PaceMs = 250;
    int DeadlineSeconds = 120;
    int ServerThreads = 2;
};

Settings Parse(int argc, char** argv)
{
    Settings s;
    // Arguments are read as flag and value pairs: an unknown flag is skipped together with its
    // value, and a last flag without a value is ignored, so the default stays.
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--sessions"))
            s.Sessions = value;
        else if (!std::strcmp(argv[i], "--steps"))
            s.Steps = value;
        else if (!std::strcmp(argv[i], "--pace-ms"))
            s.PaceMs = value;
        else if (!std::strcmp(argv[i], "--deadline-s"))
            s.DeadlineSeconds = value;
        else if (!std::strcmp(argv[i], "--server-threads"))
            s.ServerThreads = value;
    }
    return s;
}

// The load uses only the hub, so plain HTTP requests that reach this handler get an empty JSON
// object with 404 or the rejecting status.
struct NotFound : Http::IRequestHandler {
    Http::HttpResponse Handle(const Http::HttpRequest&) override { return { 404, {}, "{}" }; }
    Http::HttpResponse Reject(int status, const std::string&) override { return { status, {}, "{}" }; }
};

struct DiscardingSink : Hubs::IPveOutcomeSink {
    void Book(const Hubs::PveOutcome&) override { }
};

// Carries the session's token as a header of the WebSocket request; the address stays as it was
// and there is no separate sign-in step.
class TokenHeader : public Platform::Net::IHubAuthenticationProvider {
public:
    explicit TokenHeader(std::string token)
        : _token(std::move(token))
    {
    }
    bool IsPreAuthRequired() const override { return false; }
    void StartAuthentication() override { }
    void Cancel() override { }
    void PrepareRequest(Platform::Net::WebSocketHeaders& headers) override { headers.emplace_back("X-Runeholm-Token", _token); }
    std::string PrepareUri(std::string uri) override { return uri; }

private:
    std::string _token;
};

Battle::Fighter Hero(const char* race, int attack, int health)
{
    Battle::Fighter f;
    f.Name = std::string("load-") + race;
    f.Race = race;
    f.Stats = { 1, attack, health, 1 };
    // The same figure goes into the stats and the current health, so a fighter enters the battle
    // unhurt.
    f.CurrentHealth = health;
    f.Ability = "vengeance";
    f.Rarity = "ordinary";
    return f;
}

struct Session {
    std::shared_ptr<Platform::Net::HubConnection> Connection;
    bool Ready = false;
    // Counts answers, not sends: it grows only in the "Step" handler.
    int Played = 0;
    // True from a send until its answer, which keeps each session to one move in flight and lets
    // SentAt belong to that move.
    bool Waiting = false;
    Clock::time_point SentAt;
    Clock::time_point NextAt;
    // Delay of the first move, counted from the moment every session is ready.
    Clock::duration Offset {};
};

double Percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void RaiseFileLimit()
{
    // Both ends of every connection live in this process, so 1000 sessions need about 2000
    // descriptors, more than many default soft limits. The soft limit can be raised to the hard
    // one without privileges; if that fails, the run goes on with the old limit.
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Settings settings = Parse(argc, argv);
    RaiseFileLimit();
    auto& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    int failures = 0;
    Platform::Async::SetFailureSink([&](const std::string& what) {
        // Only the first five failures are printed, but all are counted, and a single one makes
        // the exit code 1.
        if (failures++ < 5)
            std::fprintf(stderr, "task failed: %s\n", what.c_str());
    });

    Realm::SystemClock clock;
    Events::RealmEvents events;
    DiscardingSink sink;
    Hubs::HubServiceOptions options;
    options.Pve = { std::chrono::seconds(3600), std::chrono::seconds(600), std::chrono::seconds(5) };
    Hubs::HubService service(
        clock, [](std::string_view) { return std::optional<std::string>(); }, sink, events, nullptr, options);
    NotFound handler;
    // Port 0 lets the system pick a free port, so the URL can only be built after Start, from the
    // port the server reports.
    Http::HttpServer server(handler, { "127.0.0.1", 0, settings.ServerThreads });
    service.Attach(server);
    server.Start();
    const std::string url = "ws://127.0.0.1:" + std::to_string(server.Port()) + Hubs::PveHub::Path;

    // Sized once, because the handlers below keep references to the elements and a reallocation
    // would leave them dangling.
    std::vector<Session> sessions(static_cast<std::size_t>(settings.Sessions));
    std::vector<double> latencies;
    // Room for every expected sample, 10,000 with the defaults, so that growing the vector does
    // not disturb the timing.
    latencies.reserve(static_cast<std::size_t>(settings.Sessions) * static_cast<std::size_t>(settings.Steps));
    int errors = 0;
    Platform::Async::TaskScope connecting;
    const auto started = Clock::now();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        Hubs::PveSessionSpec spec;
        spec.UserId = "load-" + std::to_string(i);
        // Attack 1 against a billion health, and attack 0 in return, are meant to keep the battle
        // going well past the steps a session plays.
        spec.Setup = { i + 1, { Hero("human", 1, 1000), Hero("undead", 1, 1000), Hero("animal", 1, 1000) },
            { Hero("magical creatures", 0, 1'000'000'000) } };
        const auto ticket = service.Pve().StartSession(spec);

        Platform::Net::HubConnectionOptions clientOptions;
        clientOptions.url = url;
        clientOptions.keepAliveInterval = 5;
        clientOptions.serverTimeout = 10;
        clientOptions.reconnectDelays = {};
        auto connection = Platform::Net::HubConnection::Create(clientOptions, dispatcher);
        connection->SetAuthenticationProvider(std::make_shared<TokenHeader>(ticket.Token));
        Session& session = sessions[i];
        // Players do not move in step with each other: first moves are spread over one pace.
        const auto offset = std::chrono::microseconds(
            static_cast<std::int64_t>(settings.PaceMs) * 1000 * static_cast<std::int64_t>(i) / settings.Sessions);
        // With 1000 sessions and a pace of 250 ms, session 400 gets 250 * 1000 * 400 / 1000 =
        // 100,000 microseconds, or 100 ms, and the last one 249.75 ms. The product is formed in 64
        // bits because 32 would overflow from session 8590 on.
        session.Offset = offset;
        // The handlers are registered before ConnectAsync is spawned, so an early "Init" finds its
        // handler.
        connection->On("Init", [&session](const MsgpackValue::List&) { session.Ready = true; });
        connection->On("Step", [&](const MsgpackValue::List&) {
            const auto now = Clock::now();
            latencies.push_back(std::chrono::duration<double, std::milli>(now - session.SentAt).count());
            session.Waiting = false;
            ++session.Played;
            // The pace runs from send to send. At 250 ms, an answer after 40 ms leaves 210 ms to
            // wait, while one after 300 ms makes the next move due at once.
            session.NextAt = session.SentAt + std::chrono::milliseconds(settings.PaceMs);
        });
        connection->On("AbortConnection", [&](const MsgpackValue::List&) { ++errors; });
        connection->OnError.Add([&](Platform::Net::HubConnection&, const std::string& error) {
            // Aborted connections raise the same counter, so they also use up the five printed
            // messages.
            if (errors++ < 5)
                std::fprintf(stderr, "connection error: %s\n", error.c_str());
        });
        session.Connection = connection;
        connecting.Spawn(connection->ConnectAsync());
    }

    // Counted from before the first connection, so slow connecting uses up part of the time for
    // the steps.
    const auto deadline = started + std::chrono::seconds(settings.DeadlineSeconds);
    auto lastFrame = Clock::now();
    // The default time point stands for "not everyone is connected yet"; the send gate, the start
    // of the moves and the report all test for it.
    Clock::time_point allConnected {};
    for (;;) {
        const auto now = Clock::now();
        // The dispatcher's clock is moved by the real time since the last pass, before the drain,
        // so that work due by now can run in this pass.
        dispatcher.AdvanceClock(std::chrono::duration<double>(now - lastFrame).count());
        lastFrame = now;
        dispatcher.Drain();
        int done = 0, ready = 0;
        for (std::size_t i = 0; i < sessions.size(); ++i) {
            Session& s = sessions[i];
            // Counted before finished sessions are skipped, so the total covers all of them; Ready
            // is never reset.
            ready += s.Ready;
            if (s.Played >= settings.Steps) {
                ++done;
                continue;
            }
            // The clock is read anew for each session because a pass over many of them takes time,
            // and a move may fall due during it.
            if (allConnected == Clock::time_point {} || s.Waiting || Clock::now() < s.NextAt)
                continue;
            // Sessions start on different rows and each walks through all five: session 7 plays
            // rows 2, 3, 4, 0, 1 and then 2 again.
            const int row = (s.Played + static_cast<int>(i)) % 5;
            s.Waiting = true;
            // Taken right before the send, so the latency includes the client's own cost of
            // sending but not the wait for the move to fall due.
            s.SentAt = Clock::now();
            s.Connection->Send("Step",
                { MsgpackValue(MsgpackValue::List {
                    0, MsgpackValue::List { row, 1 }, MsgpackValue::List { MsgpackValue::List { row, 2 } }, MsgpackValue::List {} }) });
        }
        // Moves begin once every session is in, so the connection storm does not count as step time.
        if (ready == settings.Sessions && allConnected == Clock::time_point {}) {
            // Setting this opens the send gate above from the next pass on, which is why every
            // NextAt is filled in here first.
            allConnected = Clock::now();
            for (auto& each : sessions)
                each.NextAt = allConnected + each.Offset;
        }
        if (done == settings.Sessions || Clock::now() >= deadline)
            break;
        // Returns early when work arrives; the 1 ms cap lets the loop notice due moves and the
        // deadline when nothing does.
        dispatcher.WaitForWork(std::chrono::milliseconds(1));
    }
    const auto finished = Clock::now();

    int incomplete = 0;
    for (const auto& s : sessions)
        incomplete += s.Played < settings.Steps;
    // Percentile and the maximum, read from the back, both rely on this order.
    std::sort(latencies.begin(), latencies.end());
    // Prints -1 when some session never became ready; the stepping time is then measured from the
    // start of the run.
    const double connectSeconds = allConnected == Clock::time_point {} ? -1 : std::chrono::duration<double>(allConnected - started).count();
    const double runSeconds
        = std::chrono::duration<double>(finished - (allConnected == Clock::time_point {} ? started : allConnected)).count();
    std::printf("sessions %d, steps each %d, pace %d ms, server threads %d\n", settings.Sessions, settings.Steps, settings.PaceMs,
        settings.ServerThreads);
    std::printf("all connected after %.2f s; stepping %.2f s; %zu steps (%.0f steps/s)\n", connectSeconds, runSeconds, latencies.size(),
        static_cast<double>(latencies.size()) / runSeconds);
    std::printf("step latency ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", Percentile(latencies, 0.5), Percentile(latencies, 0.9),
        Percentile(latencies, 0.99), latencies.empty() ? 0 : latencies.back());
    std::printf("errors %d, failed tasks %d, sessions not finished %d\n", errors, failures, incomplete);

    // This only begins the closing; the loop below keeps draining so that it can complete, until
    // the server counts no open connection or five seconds have passed.
    for (auto& s : sessions)
        s.Connection->StartClose();
    const auto closeBy = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < closeBy && service.OpenConnections() > 0) {
        dispatcher.Drain();
        dispatcher.WaitForWork(std::chrono::milliseconds(5));
    }
    sessions.clear();
    dispatcher.Drain();
    server.Stop();
    // A run cut off by the deadline fails through the incomplete count, even without any error.
    return errors == 0 && failures == 0 && incomplete == 0 ? 0 : 1;
}
