// Tests of the push-messaging configuration: unavailable on this desktop, available elsewhere.
#include "main_menu/FirebaseConfigurationException.h"
#include "main_menu/FirebaseMessagesService.h"

#include "core/CustomLogger.h"
#include "core/LogConsole.h"
#include "platform/async/RunSync.h"
#include "platform/services/DesktopFirebase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Runeholm::UI::MainMenu;
using namespace Platform::Services;
using LoggerUtils::CustomLogger;
using LoggerUtils::LogConsole;
using LoggerUtils::LogType;

namespace {

// Firebase as a phone has it: the desktop cannot show the available case or a failing check.
class PhoneFirebase final : public IFirebase, IFirebaseMessaging, IFirebaseAuth {
public:
    // Has to be set before Configure runs, since the check reads it then.
    bool failCheck = false;
    // Both handlers stay empty until the service registers its own. The tests use them as proof of
    // registration and to deliver a token or a message by hand.
    std::function<void(std::string const&)> tokenHandler;
    std::function<void(FirebaseMessage const&)> messageHandler;

    // As a coroutine it keeps the exception in its task, so the failure appears where the check is
    // awaited.
    Platform::Async::Task<FirebaseDependencyStatus> CheckAndFixDependenciesAsync() override
    {
        if (failCheck)
            throw std::runtime_error("play services crashed");
        co_return FirebaseDependencyStatus::Available;
    }
    // One object plays all three interfaces, so the service registers its handlers on the very
    // object the test holds.
    IFirebaseAuth& DefaultAuth() override { return *this; }
    IFirebaseMessaging& Messaging() override { return *this; }
    void OnTokenReceived(std::function<void(std::string const&)> handler) override { tokenHandler = std::move(handler); }
    void OnMessageReceived(std::function<void(FirebaseMessage const&)> handler) override { messageHandler = std::move(handler); }
    Platform::Async::Task<FirebaseUser> SignInWithGoogleIdToken(std::string) override { co_return FirebaseUser {}; }
};

class FirebaseMessagesServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The empty sink keeps the log off the test output, while the subscription below collects
        // the lines for the checks.
        LogConsole::SetSink([](std::string_view) {});
        // The handler captures the fixture, so TearDown has to unsubscribe before the fixture is
        // destroyed.
        subscription = LogConsole::Subscribe(
            [this](std::string const& message, std::string const&, LogType type) { lines.emplace_back(message, type); });
        CustomLogger::SetEnabled(true);
    }
    void TearDown() override
    {
        CustomLogger::SetEnabled(false);
        LogConsole::Unsubscribe(subscription);
        // The sink is shared by the whole process, so it is put back for the tests that follow.
        LogConsole::SetSink(nullptr);
    }

    std::vector<std::pair<std::string, LogType>> lines;
    LogConsole::Subscription subscription = 0;
};

} // namespace

TEST_F(FirebaseMessagesServiceTest, OnTheDesktopPushMessagesStayOffWithOneLogLine)
{
    DesktopFirebase firebase;
    FirebaseMessagesService service(firebase);
    // Missing Firebase is no failure: Configure returns normally and leaves just the line checked
    // below.
    Platform::Async::RunSync(service.Configure());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "Could not resolve all Firebase dependencies: UnavailableMissing");
}

TEST_F(FirebaseMessagesServiceTest, WhereAvailableItLogsMessagesAndKeepsTokensOutOfTheLog)
{
    PhoneFirebase firebase;
    FirebaseMessagesService service(firebase);
    Platform::Async::RunSync(service.Configure());
    EXPECT_TRUE(lines.empty());
    // The handlers are called directly next, and calling an empty std::function would throw.
    ASSERT_TRUE(firebase.tokenHandler && firebase.messageHandler);
    firebase.tokenHandler("secret-push-token");
    firebase.messageHandler({ "1234567890", "hello" });
    ASSERT_EQ(lines.size(), 2u);
    // The token's value must not appear, yet the line must still mention a token. The value itself
    // contains that word, so the second check means something only together with this one.
    EXPECT_EQ(lines[0].first.find("secret-push-token"), std::string::npos);
    EXPECT_NE(lines[0].first.find("token"), std::string::npos);
    EXPECT_EQ(lines[1].first, "Received a new fcm message from: 1234567890");
}

TEST_F(FirebaseMessagesServiceTest, AFailingCheckRaisesTheConfigurationExceptionWithItsCause)
{
    PhoneFirebase firebase;
    firebase.failCheck = true;
    FirebaseMessagesService service(firebase);
    // Written as try and catch because the caught exception's text and cause are examined as well,
    // not just its type.
    try {
        Platform::Async::RunSync(service.Configure());
        // Reached only when Configure returned without throwing.
        FAIL() << "the failure was swallowed";
    } catch (FirebaseConfigurationException const& error) {
        EXPECT_STREQ(error.what(), "Firebase exception");
        // Rethrowing the stored cause shows that the original type survived the wrapping.
        EXPECT_THROW(std::rethrow_exception(error.InnerException()), std::runtime_error);
    }
    // Nothing may be registered when the check has failed, so the handlers come after it.
    EXPECT_FALSE(firebase.tokenHandler);
}

TEST(DesktopFirebase, AcceptsAnIdTokenThatNamesASubjectAndRefusesOthers)
{
    DesktopFirebase firebase;
    // {"sub":"g-42","email":"demo@example.com"}
    std::string const token = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJnLTQyIiwiZW1haWwiOiJkZW1vQGV4YW1wbGUuY29tIn0.c2ln";
    FirebaseUser const user = Platform::Async::RunSync(firebase.DefaultAuth().SignInWithGoogleIdToken(token));
    EXPECT_EQ(user.UserId, "g-42");
    EXPECT_EQ(user.Email, "demo@example.com");
    // An empty text, a text without parts, a middle part with characters outside the base64url
    // alphabet, and one with the same three-part shape as the accepted token: the shape alone is
    // not enough.
    for (std::string const bad : { "", "not-a-token", "a.%%%.c", "eyJhbGciOiJIUzI1NiJ9.e30.c2ln" })
        EXPECT_THROW(Platform::Async::RunSync(firebase.DefaultAuth().SignInWithGoogleIdToken(bad)), FirebaseError) << bad;
}
