// HttpResponseHandler: 503 returns to the main menu and fails the request; nothing else happens.
#include "api/exceptions/HttpStatusCodeException.h"
#include "shell/HttpResponseHandler.h"

#include <gtest/gtest.h>

namespace {

// Keeps the requested scene keys in order, so a test can see both which scene was asked for and
// how often.
struct RecordingScenes final : Runeholm::Injections::IScenesController {
    std::vector<std::string> loaded;
    void LoadScene(std::string key) override { loaded.push_back(std::move(key)); }
};

} // namespace

TEST(HttpResponseHandler, MaintenanceReturnsToTheMainMenuAndFails)
{
    RecordingScenes scenes;
    Runeholm::Injections::HttpResponseHandler handler(scenes);
    Platform::Net::HttpResponseMessage response;
    response.StatusCode = 503;
    try {
        handler.HandleStatusCode(503, "corr-1", response);
        // Reached only if the call returns normally. Without it a handler that throws nothing
        // would skip the catch block and its checks unnoticed.
        FAIL() << "503 must fail the request";
    } catch (Data::Exceptions::HttpStatusCodeException const& error) {
        EXPECT_STREQ(error.what(), "Status code 503: 503. CorrelationID: corr-1");
        EXPECT_EQ(error.FullResponse().StatusCode, 503);
    }
    // Checked after the catch: the scene change was requested although the call ended in an
    // exception, and exactly once.
    EXPECT_EQ(scenes.loaded, (std::vector<std::string> { "MainMenu" }));
}

TEST(HttpResponseHandler, EveryOtherStatusPasses)
{
    RecordingScenes scenes;
    Runeholm::Injections::HttpResponseHandler handler(scenes);
    Platform::Net::HttpResponseMessage response;
    // 502 and 504 lie on both sides of 503, so a handler that treated a range of server errors as
    // maintenance would fail here.
    for (int status : { 200, 304, 400, 401, 404, 500, 502, 504 })
        EXPECT_NO_THROW(handler.HandleStatusCode(status, "", response)) << status;
    EXPECT_TRUE(scenes.loaded.empty());
}
