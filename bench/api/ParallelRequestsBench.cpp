// Thirteen requests at once (the start-up load) against one, over loopback to a local server.
#include "platform/async/RunSync.h"
#include "platform/async/WhenAll.h"
#include "platform/net/http/HttpClient.h"
#include "support/ScriptedHttpServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

using TestSupport::ScriptedHttpServer;

// range(0): how long the server works on each request, in microseconds (0: answers at once).
ScriptedHttpServer& Server(std::int64_t workMicroseconds)
{
    static ScriptedHttpServer server;
    server.SetScript([workMicroseconds](auto const&) {
        if (workMicroseconds)
            std::this_thread::sleep_for(std::chrono::microseconds(workMicroseconds)); // the server's own work
        return ScriptedHttpServer::Reply::Json(R"({"data":1700000000,"error":null})");
    });
    return server;
}

void Requests(benchmark::State& state, int count)
{
    auto& server = Server(state.range(0));
    Platform::Net::HttpClient client;
    client.SetBaseAddress(server.BaseUrl());
    auto round = [&] {
        std::vector<Platform::Async::Task<Platform::Net::HttpResponseMessage>> tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(client.PostAsync("/api/v1/server/time", std::nullopt));
        return Platform::Async::RunSync(Platform::Async::WhenAll(std::move(tasks)));
    };
    round(); // warm the connection pool
    int const before = server.Connections();
    for (auto _ : state)
        benchmark::DoNotOptimize(round());
    // Connections opened while measuring: 0 when the pool is reused as it should be.
    state.counters["new_connections"] = server.Connections() - before;
}

void OneRequest(benchmark::State& state)
{
    Requests(state, 1);
}
void ThirteenRequests(benchmark::State& state)
{
    Requests(state, 13);
}

} // namespace

BENCHMARK(OneRequest)->Arg(0)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ThirteenRequests)->Arg(0)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
