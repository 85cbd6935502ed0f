// HttpClientFactory: the handler chain, address, time-out and language of the shared client.
#include "api/HttpClientFactory.h"

#include "api/LoggingHandler.h"
#include "api/SessionHandler.h"
#include "core/EnvironmentConst.h"
#include "platform/engine/Application.h"

namespace Data {

Platform::Net::HttpClient HttpClientFactory::Create() const
{
    // The chain refers to the session handler without owning it: the container owns it.
    std::shared_ptr<Platform::Net::HttpMessageHandler> session(std::shared_ptr<void>(), &_sessionHandler);
    Platform::Net::HttpClient client(std::make_shared<LoggingHandler>(std::move(session)));
    client.SetBaseAddress(EnvironmentConst::ApiBaseUrl());
    client.SetTimeout(TimeoutSeconds);
    client.DefaultRequestHeaders().Add("Accept-Language", GetSystemLanguageCode());
    return client;
}

std::string HttpClientFactory::GetSystemLanguageCode()
{
    return LanguageCode(Platform::Engine::Application::GetSystemLanguage());
}

std::string HttpClientFactory::LanguageCode(Platform::Engine::SystemLanguage language)
{
    using Platform::Engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return "zh-CHS";
    case SystemLanguage::ChineseTraditional:
        return "zh-CHT";
    case SystemLanguage::Russian:
        return "ru-RU";
    default:
        return "en-EN";
    }
}

} // namespace Data
