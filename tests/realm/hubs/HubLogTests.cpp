// Failures a hub handles reach the log with the connection they hit and their cause, not the client.
#include "platform/net/signalr/HandshakeProtocol.h"
#include "platform/net/signalr/HubFrameReader.h"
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

struct QuietTransport : IHubTransport {
    std::vector<std::vector<std::uint8_t>> Frames;
    void Send(std::vector<std::uint8_t> frame) override { Frames.push_back(std::move(frame)); }
    void Close() override { }

    std::vector<HubMessage> Messages() const {
        std::vector<HubMessage> out;
        HubFrameReader reader;
        for (std::size_t i = 1; i < Frames.size(); ++i)
            reader.Append(Frames[i]);
        while (auto payload = reader.Next())
            out.push_back(MessagePackHubProtocol::Parse(*payload));
        return out;
    }
};

struct FailingHub : IHub {
    void OnConnected(const std::shared_ptr<HubConnection>&) override { }
    std::optional<MsgpackValue> Invoke(const std::shared_ptr<HubConnection>&, const std::string&,
                                       const MsgpackValue::List&) override {
        throw std::runtime_error("the ledger is locked");
    }
    void OnDisconnected(const std::shared_ptr<HubConnection>&) override { }
};

struct BrokenSource : IPveSessionSource {
    std::optional<PveSessionSpec> Load(const std::string&) override { throw std::runtime_error("database is gone"); }
};

struct NoBooking : IPveOutcomeSink {
    void Book(const PveOutcome&) override { }
};

struct Lines {
    std::vector<std::string> All;
    HubLog Log() {
        return HubLog([this](const std::string& line) { All.push_back(line); });
    }
    bool Has(const std::string& connectionId, const std::string& cause) const {
        for (const auto& line : All)
            if (line.find(connectionId) != std::string::npos && line.find(cause) != std::string::npos)
                return true;
        return false;
    }
};

std::vector<std::uint8_t> Handshake() {
    const std::string text = HandshakeProtocol::WriteRequest();
    return {text.begin(), text.end()};
}

} // namespace

TEST(HubLog, AFailingMethodIsLoggedWithTheConnectionAndItsCauseWhichTheClientNeverSees) {
    Realm::ManualClock clock;
    Lines lines;
    auto transport = std::make_shared<QuietTransport>();
    FailingHub hub;
    auto connection = std::make_shared<HubConnection>(transport, hub, clock, HubConnectionOptions{}, "p", lines.Log());
    connection->Receive(Handshake());
    connection->Receive(MessagePackHubProtocol::Write(InvocationMessage{{}, "1", "Spend", {}, {}}));

    EXPECT_TRUE(lines.Has(connection->Id(), "the ledger is locked")) << ::testing::PrintToString(lines.All);
    const auto messages = transport->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::get<CompletionMessage>(messages[0]).error.value_or("").find("ledger"), std::string::npos);
}

TEST(HubLog, AMalformedFrameIsLoggedWithTheConnectionBeforeItCloses) {
    Realm::ManualClock clock;
    Lines lines;
    auto transport = std::make_shared<QuietTransport>();
    FailingHub hub;
    auto connection = std::make_shared<HubConnection>(transport, hub, clock, HubConnectionOptions{}, "p", lines.Log());
    connection->Receive(Handshake());
    connection->Receive(std::vector<std::uint8_t>{0x03, 0xc1, 0xc1, 0xc1});

    EXPECT_FALSE(connection->IsOpen());
    ASSERT_EQ(lines.All.size(), 1u);
    EXPECT_NE(lines.All[0].find(connection->Id()), std::string::npos) << lines.All[0];
    EXPECT_NE(lines.All[0].find("malformed"), std::string::npos) << lines.All[0];
}

TEST(HubLog, ABattleSessionThatCannotBeLoadedIsLoggedWithTheConnection) {
    Realm::ManualClock clock;
    Lines lines;
    NoBooking outcomes;
    BrokenSource source;
    PveHub hub(clock, outcomes, {}, &source, lines.Log());
    auto transport = std::make_shared<QuietTransport>();
    auto connection =
        std::make_shared<HubConnection>(transport, hub, clock, HubConnectionOptions{}, "some-token", lines.Log());
    connection->Receive(Handshake());

    EXPECT_TRUE(lines.Has(connection->Id(), "database is gone")) << ::testing::PrintToString(lines.All);
    EXPECT_FALSE(connection->IsOpen());
}
