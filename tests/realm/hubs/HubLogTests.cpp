// Failures a hub handles reach the log with the connection they hit and their cause, not the client.
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"
#include "realm/hubs/HubConnection.h"
#include "realm/hubs/IHub.h"
#include "realm/hubs/PveHub.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Realm::Hubs;
using namespace Platform::Net;

namespace {

// Checks what hubs and connections write to the log when something fails, and what the client gets
// to see of it. A hub, a session source or a raw frame causes the failure, Lines gathers the log
// lines, and the quiet transport gathers the sent bytes as text. Each test then looks for the
// connection id and the cause in the log, and the first also makes sure that the cause is absent
// from the sent bytes.
struct QuietTransport : IHubTransport {
    std::string Sent; // every byte sent, as text
    void Send(std::vector<std::uint8_t> frame) override { Sent.append(frame.begin(), frame.end()); }
    void Close() override { }
};

struct FailingHub : IHub {
    void OnConnected(const std::shared_ptr<HubConnection>&) override { }
    std::optional<MsgpackValue> Invoke(const std::shared_ptr<HubConnection>&, const std::string&, const MsgpackValue::List&) override
    {
        // The text is a marker that the test looks for in the log and in the bytes sent.
        throw std::runtime_error("the ledger is locked");
    }
    void OnDisconnected(const std::shared_ptr<HubConnection>&) override { }
};

// Fails for any token, like a store that cannot be reached.
struct BrokenSource : IPveSessionSource {
    std::optional<PveSessionSpec> Load(const std::string&) override { throw std::runtime_error("database is gone"); }
};

struct NoBooking : IPveOutcomeSink {
    void Book(const PveOutcome&) override { }
};

struct Lines {
    std::vector<std::string> All;
    // The returned log keeps a pointer to this object, so Lines must outlive the hubs and
    // connections that write through it and must not be moved.
    HubLog Log()
    {
        return HubLog([this](const std::string& line) { All.push_back(line); });
    }
    // Both texts must stand in the same line. An id in one line and the cause in another would not
    // let a reader match them.
    bool Has(const std::string& connectionId, const std::string& cause) const
    {
        for (const auto& line : All)
            if (line.find(connectionId) != std::string::npos && line.find(cause) != std::string::npos)
                return true;
        return false;
    }
};

std::vector<std::uint8_t> Handshake()
{
    const std::string text = HandshakeProtocol::WriteRequest();
    return { text.begin(), text.end() };
}

// An open connection to a hub whose every method fails, logging into Logged.
struct FailingHubConnection : ::testing::Test {
    Realm::ManualClock Clock;
    // Declared above Connection, whose initialiser already calls Logged.Log().
    Lines Logged;
    std::shared_ptr<QuietTransport> Transport = std::make_shared<QuietTransport>();
    FailingHub Hub;
    std::shared_ptr<HubConnection> Connection
        = std::make_shared<HubConnection>(Transport, Hub, Clock, HubConnectionOptions {}, "p", Logged.Log());

    // Completes the handshake, so the tests start with an open connection.
    void SetUp() override { Connection->Receive(Handshake()); }
};

} // namespace

TEST_F(FailingHubConnection, AFailingMethodIsLoggedWithTheConnectionAndItsCauseWhichTheClientNeverSees)
{
    Connection->Receive(MessagePackHubProtocol::Write(InvocationMessage { {}, "1", "Spend", {}, {} }));
    EXPECT_TRUE(Logged.Has(Connection->Id(), "the ledger is locked")) << ::testing::PrintToString(Logged.All);
    // MessagePack stores text as its plain bytes, so a simple search in the sent data finds the
    // error message.
    EXPECT_NE(Transport->Sent.find("unexpected error"), std::string::npos) << "no completion went out";
    EXPECT_EQ(Transport->Sent.find("ledger"), std::string::npos) << "the cause reached the client";
}

TEST_F(FailingHubConnection, AMalformedFrameIsLoggedWithTheConnectionBeforeItCloses)
{
    // The prefix announces three bytes and all three are there, so the content is what fails, not
    // the length.
    Connection->Receive(std::vector<std::uint8_t> { 0x03, 0xc1, 0xc1, 0xc1 });
    EXPECT_FALSE(Connection->IsOpen());
    // Exactly one line is expected, and the assertion also guards the indexing below.
    ASSERT_EQ(Logged.All.size(), 1u);
    EXPECT_NE(Logged.All[0].find(Connection->Id()), std::string::npos) << Logged.All[0];
    EXPECT_NE(Logged.All[0].find("malformed"), std::string::npos) << Logged.All[0];
}

TEST(HubLog, ABattleSessionThatCannotBeLoadedIsLoggedWithTheConnection)
{
    Realm::ManualClock clock;
    Lines lines;
    NoBooking outcomes;
    BrokenSource source;
    // The hub and the connection write to the same lines, so the test does not depend on which of
    // them reports the failure.
    PveHub hub(clock, outcomes, {}, &source, lines.Log());
    auto transport = std::make_shared<QuietTransport>();
    auto connection = std::make_shared<HubConnection>(transport, hub, clock, HubConnectionOptions {}, "some-token", lines.Log());
    // No method is called: the handshake alone is enough to make the hub look up the token, fail
    // and close the connection.
    connection->Receive(Handshake());

    EXPECT_TRUE(lines.Has(connection->Id(), "database is gone")) << ::testing::PrintToString(lines.All);
    EXPECT_FALSE(connection->IsOpen());
}
