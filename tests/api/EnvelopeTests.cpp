// The answer envelope: data, errors, statuses and bodies that are not envelopes.
#include "ApiTestSupport.h"
#include "api/models/HeroRarityModel.h"
#include "api/repositories/AssetsRepository.h"
#include "api/repositories/ServerTimeRepository.h"
#include "platform/async/RunSync.h"

#include <gtest/gtest.h>

using namespace Data;
using Platform::Async::RunSync;
using TestSupport::ScriptedHttpServer;
using Reply = ScriptedHttpServer::Reply;

namespace {

// Sends repository calls to a scripted server and checks what the answer turns into: a value or
// one of several exception types. Each test sets the reply with Answer, runs a call to its end
// with RunSync and inspects the result, while handler records the statuses passing through. The
// time repository is built from client and handler and so comes after them, and the constructor
// gives the client its base address before any request.
struct Envelope : ::testing::Test {
    ScriptedHttpServer server;
    Platform::Net::HttpClient client;
    ApiTests::RecordingResponseHandler handler;
    Repositories::ServerTimeRepository time { client, handler };

    Envelope() { client.SetBaseAddress(server.BaseUrl()); }
    void Answer(Reply reply)
    {
        // The reply is captured by value because the script is used after Answer has returned; it
        // serves every request until the next Answer.
        server.SetScript([reply](auto const&) { return reply; });
    }
};

} // namespace

TEST_F(Envelope, ReadsDataInAnyLetterCase)
{
    for (auto body : { R"({"data":5,"error":null})", R"({"Data":5})", R"({"DATA":5,"Error":null,"extra":[1]})" }) {
        Answer(Reply::Json(body));
        EXPECT_EQ(RunSync(time.GetTime()), 5) << body;
    }
    Answer(Reply::Json(R"({"error":null})"));
    EXPECT_EQ(RunSync(time.GetTime()), 0) << "no payload gives the default";
}

TEST_F(Envelope, AnEnvelopeErrorRaisesWithCodeTextAndCorrelation)
{
    struct Case {
        char const* body;
        char const* message;
    };
    // The second case carries both a message and an inner error text, and the latter wins: "X: E."
    // and not "X: M.". Its "Error" key also shows that letter case does not matter here either.
    for (auto const& c :
        std::initializer_list<Case> { { R"({"data":null,"error":{"code":"X","message":"M"}})", "X: M.\n CorrelationID: corr-7" },
            { R"({"data":null,"Error":{"code":"X","message":"M","error":"E"}})", "X: E.\n CorrelationID: corr-7" } }) {
        Answer(Reply::Json(c.body).With("x-correlation", "corr-7"));
        try {
            RunSync(time.GetTime());
            // FAIL returns from the test rather than throwing, so the catch below does not see it
            // and the remaining cases are not run.
            FAIL() << c.body;
        } catch (Exceptions::ApiResultException const& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.ApiError().Code, "X");
        }
    }
}

TEST_F(Envelope, ErrorStatusesRaiseWithTheNumberTwiceAndWithoutReadingTheBody)
{
    struct Case {
        int status;
        bool correlation;
        char const* message;
    };
    // The body is HTML, which with status 200 would raise JsonSerializationException; getting
    // HttpStatusCodeException instead shows that the status is judged first. Without the header,
    // the text simply ends after the "CorrelationID: " label.
    for (auto const& c : std::initializer_list<Case> { { 404, true, "Status code 404: 404. CorrelationID: c-404" },
             { 404, false, "Status code 404: 404. CorrelationID: " }, { 500, true, "Status code 500: 500. CorrelationID: c-500" } }) {
        auto reply = Reply::Text("<html>not json</html>", c.status, "text/html");
        if (c.correlation)
            reply.With("x-correlation", "c-" + std::to_string(c.status));
        Answer(reply);
        try {
            RunSync(time.GetTime());
            FAIL() << c.status;
        } catch (Exceptions::HttpStatusCodeException const& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.StatusCode(), c.status);
            EXPECT_EQ(error.FullResponse().StatusCode, c.status);
        }
    }
}

TEST_F(Envelope, BodiesThatAreNotEnvelopesRaiseJsonSerialization)
{
    struct Case {
        Reply reply;
        bool inner;
    };
    // The flag tells whether an underlying failure is attached. The first two cases have none,
    // while a page that is not JSON and a JSON string in place of an object both bring an inner
    // exception.
    for (auto const& c : std::initializer_list<Case> { { Reply::Json(""), false }, { Reply::Json("null"), false },
             { Reply::Text("<html><body>Welcome</body></html>", 200, "text/html"), true }, { Reply::Json("\"text\""), true } }) {
        Answer(c.reply);
        try {
            RunSync(time.GetTime());
            FAIL() << c.reply.Body;
        } catch (Exceptions::JsonSerializationException const& error) {
            EXPECT_STREQ(error.what(), "Json serialization exception");
            EXPECT_EQ(static_cast<bool>(error.InnerException()), c.inner) << c.reply.Body << ": " << error.InnerMessage();
        }
    }
}

TEST_F(Envelope, AnAnswerNestedTooDeeplyRaisesJsonSerialization)
{
    // 800 KB of brackets: 400,000 levels inside the data member.
    Answer(Reply::Json("{\"data\":" + std::string(400'000, '[') + std::string(400'000, ']') + "}"));
    try {
        RunSync(time.GetTime());
        FAIL() << "the answer was read";
    } catch (Exceptions::JsonSerializationException const& error) {
        // The inner message must name the depth limit, so that a failure for some other reason
        // does not pass for this one.
        EXPECT_NE(error.InnerMessage().find("nested deeper than"), std::string::npos) << error.InnerMessage();
    }
}

TEST_F(Envelope, AMemberOfTheWrongTypeIsSkippedAndTheRestReturned)
{
    Repositories::AssetsRepository assets(client, handler);
    // Two members hold text where a number belongs, one of them two arrays down. The first falls
    // back to 0, and the second must not cost its neighbour totalExperience its 100.
    Answer(Reply::Json(R"({"data":[{"name":"epic","feedingPriceInFur":"lots","evoPriceInFur":12.50,
        "requirementsByEvo":[[{"totalExperience":100,"levelUpFurPrice":"x"}]]}]})"));
    auto rarities = RunSync(assets.GetRarities());
    ASSERT_EQ(rarities.size(), 1u);
    EXPECT_EQ(rarities[0].Name, "epic");
    EXPECT_EQ(rarities[0].FeedingPriceInFur, Decimal(0));
    // Compared as text to show that the trailing zero survives; a trip through a double would lose
    // it.
    EXPECT_EQ(rarities[0].EvoPriceInFur.ToString(), "12.50");
    ASSERT_EQ(rarities[0].RequirementsByEvo.at(0).size(), 1u);
    EXPECT_EQ(rarities[0].RequirementsByEvo[0][0].TotalExperience, Decimal(100));
    // An optional member that the answer does not mention stays empty instead of becoming 0.
    EXPECT_FALSE(rarities[0].CreationOnAltarCost.has_value());
}

TEST_F(Envelope, TheResponseHandlerSeesEveryStatusFirstAndMayReplaceTheError)
{
    Answer(Reply::Json(R"({"data":1})").With("x-correlation", "ok-1"));
    RunSync(time.GetTime());
    Answer(Reply::Json(R"({"data":2})", 302));
    EXPECT_EQ(RunSync(time.GetTime()), 2) << "a status below 400 is read like a success";
    ASSERT_EQ(handler.calls.size(), 2u);
    EXPECT_EQ(handler.calls[0].status, 200);
    EXPECT_EQ(handler.calls[0].correlationId, "ok-1");
    EXPECT_EQ(handler.calls[1].status, 302);

    // A type known only to this test, so catching it proves that the handler's own exception
    // reached the caller.
    struct Maintenance : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A 503 would otherwise end in HttpStatusCodeException, as other error statuses do. The
    // handler is called before that is raised, so its throw takes the place of the usual error.
    handler.onStatus = [](int status) {
        if (status == 503)
            throw Maintenance("back to the menu");
    };
    Answer(Reply::Json("", 503));
    EXPECT_THROW(RunSync(time.GetTime()), Maintenance);
}
