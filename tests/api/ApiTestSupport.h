// Helpers for the data layer's tests: a recording response handler, a client on a scripted server,
// captured log lines and pointed deployment settings.
#pragma once

#include "api/IHttpResponseHandler.h"
#include "core/CustomLogger.h"
#include "core/DeploymentSettings.h"
#include "core/EnvironmentConst.h"
#include "core/LogConsole.h"
#include "platform/net/http/HttpClient.h"
#include "support/ScriptedHttpServer.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ApiTests {

struct RecordingResponseHandler final : Runeholm::Data::IHttpResponseHandler {
    struct Call {
        int status;
        std::string correlationId;
    };
    std::vector<Call> calls;
    std::function<void(int)> onStatus;

    void HandleStatusCode(int statusCode, std::string correlationId, Platform::Net::HttpResponseMessage const&) override
    {
        calls.push_back({ statusCode, std::move(correlationId) });
        if (onStatus)
            onStatus(statusCode);
    }
};

// Points the game server and the identity service at the given addresses for one test.
inline void UseServers(std::string const& api, std::string const& identity)
{
    auto& settings = Data::DeploymentSettings::Current();
    settings.Set(Data::DeploymentSettings::API_BASE_URL, api);
    settings.Set(Data::DeploymentSettings::OAUTH_API_BASE_URL, identity);
    Data::EnvironmentConst::Reset();
}

// Every log line written while it lives, with logging switched on.
class LogCapture {
public:
    LogCapture()
    {
        LoggerUtils::CustomLogger::SetEnabled(true);
        LoggerUtils::LogConsole::SetSink([](std::string_view) {});
        _subscription = LoggerUtils::LogConsole::Subscribe([this](std::string const& message, std::string const&, LoggerUtils::LogType) {
            std::lock_guard lock(_mutex);
            _lines.push_back(message);
        });
    }
    ~LogCapture()
    {
        LoggerUtils::LogConsole::Unsubscribe(_subscription);
        LoggerUtils::LogConsole::SetSink(nullptr);
        LoggerUtils::CustomLogger::SetEnabled(false);
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::string All() const
    {
        std::string all;
        for (auto const& line : Lines())
            all += line + "\n";
        return all;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    LoggerUtils::LogConsole::Subscription _subscription {};
};

} // namespace ApiTests
