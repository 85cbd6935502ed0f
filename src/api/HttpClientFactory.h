// HttpClientFactory: builds the shared REST client (logging, then the session handler).
#pragma once

#include "platform/engine/SystemLanguage.h"
#include "platform/net/http/HttpClient.h"

#include <string>

namespace Data {

class SessionHandler;

class HttpClientFactory {
public:
    static constexpr double TimeoutSeconds = 60;

    // The session handler must outlive the clients made here (both live for the whole run).
    explicit HttpClientFactory(SessionHandler& sessionHandler)
        : _sessionHandler(sessionHandler)
    {
    }

    // Base address = the API base URL, 60 s time-out, "Accept-Language" from the system language.
    Platform::Net::HttpClient Create() const;

    static std::string GetSystemLanguageCode();
    // "zh-CHS", "zh-CHT", "ru-RU", or "en-EN" for every other language.
    static std::string LanguageCode(Platform::Engine::SystemLanguage language);

private:
    SessionHandler& _sessionHandler;
};

} // namespace Data
