// HubTestSupport: a scripted hub server standing in for the game server's hubs, and clock helpers.
#pragma once

#include "api/ApiTestSupport.h"
#include "platform/async/MainThreadDispatcher.h"
#include "support/FakeSteadyClock.h"
#include "support/Pump.h"
#include "support/ScriptedHubServer.h"

#include <gtest/gtest.h>

namespace HubTests {

class HubServerTest : public ::testing::Test {
protected:
    Platform::Async::MainThreadDispatcher& dispatcher = Platform::Async::MainThreadDispatcher::Instance();
    TestSupport::FakeSteadyClock steady;
    TestSupport::ScriptedHubServer server;

    // The API base URL points at the scripted server, so the factories' hub URLs do too.
    void SetUp() override { ApiTests::UseServers(server.BaseUrl(), server.BaseUrl()); }
    void TearDown() override { dispatcher.Drain(); }

    // Both clocks: the frame clock's timers and the network's time-outs.
    void Advance(double seconds)
    {
        dispatcher.AdvanceClock(seconds);
        steady.Advance(seconds);
        dispatcher.Drain();
    }

    bool WaitFor(std::function<bool()> const& condition) { return TestSupport::PumpUntil(condition); }

    bool Handshaken(std::size_t connection) { return server.ConnectionCount() > connection && server.Snapshot(connection).handshaken; }
};

} // namespace HubTests
