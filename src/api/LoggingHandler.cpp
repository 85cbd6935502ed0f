// LoggingHandler: the request and answer trace, without secrets.
#include "api/LoggingHandler.h"

#include "core/CustomLogger.h"
#include "platform/json/JsonSerializer.h"

namespace Data {

namespace {

using LoggerUtils::CustomLogger;

// The path of an absolute or relative address, without query or fragment.
std::string_view PathOf(std::string const& uri)
{
    std::string_view view(uri);
    if (auto const scheme = view.find("://"); scheme != std::string_view::npos) {
        auto const path = view.find('/', scheme + 3);
        view = path == std::string_view::npos ? std::string_view() : view.substr(path);
    }
    if (auto const end = view.find_first_of("?#"); end != std::string_view::npos)
        view = view.substr(0, end);
    // Trailing slashes go so that "/connect/token/" still matches the endpoint tests below; a lone
    // "/" stays.
    while (view.size() > 1 && view.back() == '/')
        view.remove_suffix(1);
    // The view points into the caller's string and must not outlive it.
    return view;
}

bool IsTokenEndpoint(std::string const& uri)
{
    return PathOf(uri).ends_with("/connect/token");
}

bool IsPveStart(std::string const& uri)
{
    return PathOf(uri).ends_with("/api/v1/pve/start");
}

// Replaces every "token" member (any letter case) inside the answer with a mark.
void Redact(Platform::Json::Value& value)
{
    if (value.IsObject()) {
        // Names and items run in parallel: names[i] belongs to Items()[i].
        auto const& names = value.Names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto& item = value.Items()[i];
            std::string lower = names[i];
            for (auto& c : lower)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            // Only a string is replaced. An object or array called "token" is searched instead, so
            // strings named "token" deeper inside are still hidden.
            if (lower == "token" && item.GetKind() == Platform::Json::Value::Kind::String)
                item = Platform::Json::Value::MakeString("(hidden)");
            else
                Redact(item);
        }
    } else if (value.IsArray()) {
        for (auto& item : value.Items())
            Redact(item);
    }
}

} // namespace

std::optional<std::string> LoggingHandler::LoggableBody(std::string const& requestUri, std::string const& body)
{
    if (IsTokenEndpoint(requestUri))
        return std::nullopt;
    if (!IsPveStart(requestUri))
        return body;
    std::vector<Platform::Json::JsonError> errors;
    auto document = Platform::Json::JsonSerializer::ParseDocument(body, errors);
    // A body with parse errors is not logged at all, because a token in it could not be located.
    if (!document)
        return errors.empty() ? std::optional<std::string>(body) : std::nullopt;
    Redact(*document);
    return document->Dump();
}

Platform::Async::Task<Platform::Net::HttpResponseMessage> LoggingHandler::SendAsync(
    Platform::Net::HttpRequestMessage request, Platform::Net::CancellationToken cancellationToken)
{
    // Read once, so that a switch flipped during the await cannot log an answer without its
    // request.
    bool const enabled = CustomLogger::IsEnabled();
    // Copied because the request is moved away before the answer is logged.
    std::string const uri = request.RequestUri;
    if (enabled) {
        CustomLogger::Log("Request: \n" + request.ToString());
        if (request.Content && !IsTokenEndpoint(uri))
            CustomLogger::Log(request.Content->ReadAsString());
    }
    // If this throws, no answer lines are written and the exception goes on to the caller.
    auto response = co_await DelegatingHandler::SendAsync(std::move(request), std::move(cancellationToken));
    if (enabled) {
        CustomLogger::Log("Response from " + uri + ":\n" + response.ToString());
        if (!response.Content.Empty())
            if (auto body = LoggableBody(uri, response.Content.ReadAsString()))
                CustomLogger::Log(*body);
        CustomLogger::Log("\n");
    }
    co_return response;
}

} // namespace Data
