// The battle session against a realm on loopback: the "Init" the realm writes right behind its
// handshake answer reaches the handlers of the first connection and of the one a resynchronisation builds.
#include "api/IHttpResponseHandler.h"
#include "api/repositories/PveRepository.h"
#include "api/repositories/TeamsRepository.h"
#include "core/EnvironmentConst.h"
#include "hubs/connection/PveHub.h"
#include "hubs/session/PveSessionRepository.h"
#include "platform/async/RunSync.h"
#include "platform/json/Field.h"
#include "platform/json/JsonSerializer.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/websocket/BeastWebSocket.h"

#include "support/Pump.h"
#include "support/TestRealm.h"

#include <gtest/gtest.h>

using Platform::Async::RunSync;
using TestSupport::PumpUntil;

namespace {

// The empty body means no status code interrupts a call here, so the tests judge a request by the
// values it returns.
struct Passes final : Runeholm::Data::IHttpResponseHandler {
    void HandleStatusCode(int, std::string, Platform::Net::HttpResponseMessage const&) override { }
};

struct DevGoogleAnswer {
    std::string IdToken;
    // Ties the C++ member to its JSON key: the answer's "id_token" is read into IdToken.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id_token", &DevGoogleAnswer::IdToken));
    }
};

// Hands the first message (the handshake answer) on only together with the next one, in one turn
// of the main thread, as when the realm's answer and its "Init" come in one read.
class AnswerWithTheNextMessage final : public Platform::Net::IWebSocket {
public:
    // Puts a wrapper around onMessage and passes the other callbacks on as they came. The wrapper
    // captures this, so the object must live as long as its inner socket can still report
    // messages.
    void Open(std::string url, Platform::Net::WebSocketHeaders headers, Callbacks callbacks) override
    {
        auto onMessage = std::move(callbacks.onMessage);
        callbacks.onMessage = [this, onMessage](std::vector<std::uint8_t> data, bool text) {
            // The count is compared before it grows. Message 1 sees 0, is stored and goes no
            // further; message 2 leaves the count at 2, so the stored answer goes out first and
            // message 2 right behind it; message 3 leaves 3 and passes straight through. If a
            // second message never came, the answer would stay held.
            if (_messages++ == 0) {
                _answer = { std::move(data), text };
                return;
            }
            if (_messages == 2)
                onMessage(std::move(_answer.first), _answer.second);
            onMessage(std::move(data), text);
        };
        _socket.Open(std::move(url), std::move(headers), std::move(callbacks));
    }
    void Send(std::vector<std::uint8_t> data, bool text) override { _socket.Send(std::move(data), text); }
    void Close() override { _socket.Close(); }
    void Abort() override { _socket.Abort(); }

private:
    Platform::Net::BeastWebSocket _socket;
    std::size_t _messages = 0;
    // Bytes and text flag of the held message. It is moved out once, when the second message
    // comes, and not read again.
    std::pair<std::vector<std::uint8_t>, bool> _answer;
};

class AnswerWithInit final : public Data::SignalRHub::PveHubConnectionFactory {
public:
    AnswerWithInit()
        : PveHubConnectionFactory(Platform::Async::MainThreadDispatcher::Instance())
    {
    }
    std::shared_ptr<Platform::Net::HubConnection> Create() override
    {
        auto options = Settings();
        // Builds a new socket per call, so the message count starts from 0 for each transport and
        // the answer is held back after a reconnect as well.
        options.transportFactory = [] { return std::make_unique<AnswerWithTheNextMessage>(); };
        return Platform::Net::HubConnection::Create(std::move(options));
    }
};

class BattleHubOnTheRealm : public ::testing::Test {
protected:
    static void SetUpTestSuite() { realm = TestSupport::TestRealm::OpenForSuite("battle-hub"); }
    static void TearDownTestSuite() { TestSupport::TestRealm::CloseSuite(realm); }

    void SetUp() override
    {
        // The skip leaves SetUp at once, so the realm is made the server only when it can run.
        if (!realm->Available())
            GTEST_SKIP() << "runeholm-realm was not built";
        realm->UseAsServer();
    }
    // The dispatcher is one instance shared by the tests of the process, so work still queued is
    // run here and not in the next test.
    void TearDown() override { Platform::Async::MainThreadDispatcher::Instance().Drain(); }

    // A new player of the development Google issuer: the realm gives it teams and energy.
    void SignIn(std::string const& email)
    {
        // A separate client without base address or token; the shared api client gets both only
        // once the token is there.
        Platform::Net::HttpClient plain;
        auto response = RunSync(plain.PostAsync(
            Data::EnvironmentConst::OAuthApiBaseUrl() + "/dev-google/token", Platform::Net::HttpContent::FromForm({ { "email", email } })));
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap SignIn in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(response.StatusCode, 200) << response.Content.ReadAsString();
        std::vector<Platform::Json::JsonError> errors;
        auto answer = Platform::Json::JsonSerializer::Deserialize<DevGoogleAnswer>(response.Content.ReadAsString(), errors);
        ASSERT_TRUE(answer && !answer->IdToken.empty());
        api.SetBaseAddress(Data::EnvironmentConst::ApiBaseUrl());
        api.DefaultRequestHeaders().Add("Authorization", "Bearer " + answer->IdToken);
    }

    static inline TestSupport::TestRealm* realm = nullptr;
    Passes responses;
    Platform::Net::HttpClient api;
};

} // namespace

TEST_F(BattleHubOnTheRealm, InitWrittenWithTheHandshakeAnswerReachesAHandlerSubscribedAfterForceReconnect)
{
    using Data::Models::PveHub::InitPveMessage;
    ASSERT_NO_FATAL_FAILURE(SignIn("resync@example.com"));
    auto const teams = RunSync(Data::Repositories::TeamsRepository(api, responses).GetTeams());
    auto const stakes = RunSync(Data::Repositories::PveRepository(api, responses).GetEnergyMultipliers());
    // Both lists are read with front() below, which needs at least one element.
    ASSERT_FALSE(teams.empty());
    ASSERT_FALSE(stakes.empty());

    // The hub takes the factory and the session takes the hub, so the three are declared in that
    // order and destroyed in reverse.
    AnswerWithInit factory;
    Data::SignalRHub::PveHub hub(factory);
    Data::Repositories::PveSessionRepository session(api, responses, hub);
    // Subscribed before the start, as the battle does.
    std::vector<InitPveMessage> first;
    session.OnInit([&](InitPveMessage const& init) { first.push_back(init); });
    auto const started = RunSync(session.Start(teams.front().TeamId, "easy", stakes.front().Sum));
    // Messages arrive as work of the main thread, so the test has to pump it while it waits.
    ASSERT_TRUE(PumpUntil([&] { return !first.empty(); }));
    EXPECT_EQ(first.front().Id, started.SessionId);

    // The resynchronisation: subscribed again only once the reconnect has returned.
    RunSync(session.ForceReconnect());
    // A list apart from the first one: the two sizes tell which handler got the second "Init".
    std::vector<InitPveMessage> fresh;
    session.OnInit([&](InitPveMessage const& init) { fresh.push_back(init); });
    // By now the "Init" may have come in the same turn as the handshake answer, before this
    // handler existed. The wait succeeds only if such a message is kept for a late subscriber.
    ASSERT_TRUE(PumpUntil([&] { return !fresh.empty(); })) << "the fresh Init was lost";
    EXPECT_EQ(fresh.front().Id, started.SessionId);
    // Compares the number of rows, not the cells.
    EXPECT_EQ(fresh.front().Field.Items.size(), first.front().Field.Items.size());
    // A size of 2 would mean that the old handler had been carried over to the new connection.
    EXPECT_EQ(first.size(), 1u) << "the first handler stays with the old connection";
    EXPECT_EQ(hub.Connection().State(), Platform::Net::HubConnectionState::Connected);
}
