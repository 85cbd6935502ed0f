// OAuthTokenRepository: the two grants and the reading of their answers.
#include "api/OAuthTokenRepository.h"

#include "api/exceptions/VelmiraOAuthException.h"
#include "core/EnvironmentConst.h"
#include "platform/net/http/HttpStatusCode.h"

namespace Data::Repositories {

Platform::Async::Task<Models::OAuthResponse> OAuthTokenRepository::ConnectToken(std::string code, std::string codeVerifier)
{
    return RequestToken({
        { "client_id", EnvironmentConst::OAuthClientId() },
        { "grant_type", "authorization_code" },
        { "redirect_uri", EnvironmentConst::OAuthRedirectUrl() },
        { "code", std::move(code) },
        { "code_verifier", std::move(codeVerifier) },
    });
}

// SessionHandler passes the stored refresh token here and decides from the exception type whether
// the session ends.
Platform::Async::Task<Models::OAuthResponse> OAuthTokenRepository::RefreshAccessToken(std::string refreshToken)
{
    return RequestToken({
        { "client_id", EnvironmentConst::OAuthClientId() },
        { "grant_type", "refresh_token" },
        { "refresh_token", std::move(refreshToken) },
    });
}

// The fields are taken by value so that the coroutine owns them: both callers return the task
// without awaiting it, and their own parameters are gone by the time the answer arrives.
Platform::Async::Task<Models::OAuthResponse> OAuthTokenRepository::RequestToken(std::vector<std::pair<std::string, std::string>> fields)
{
    auto address = EnvironmentConst::OAuthApiBaseUrl() + "/connect/token";
    std::optional<Platform::Net::HttpContent> content = Platform::Net::HttpContent::FromForm(fields);
    auto response = co_await HttpClient().PostAsync(std::move(address), std::move(content));
    co_return DeserializeOAuthResponse(response);
}

// The checks run in a fixed order: unreadable body, "error" member, status, missing token. A 400
// with {"error":"invalid_grant"} therefore raises VelmiraOAuthException, while a 400 with an HTML
// page raises HttpStatusCodeException.
Models::OAuthResponse OAuthTokenRepository::DeserializeOAuthResponse(Platform::Net::HttpResponseMessage const& response)
{
    auto const body = response.Content.ReadAsString();
    int const status = response.StatusCode;
    auto const correlationId = CorrelationIdOf(response);
    std::vector<Platform::Json::JsonError> errors;
    auto result = Platform::Json::JsonSerializer::Deserialize<Models::OAuthResponse>(body, errors);
    if (!result) {
        // Below 400 the unreadable body itself is the failure; from 400 up the status says more,
        // so a 502 with an HTML page is reported as 502.
        if (status < 400)
            throw Exceptions::JsonSerializationException(errors.empty() ? nullptr : std::make_exception_ptr(errors.front()));
        throw Exceptions::HttpStatusCodeException(status, Platform::Net::StatusCodeName(status), correlationId, response);
    }
    // Tested before the status, so the OAuth error code reaches SessionHandler, which keeps the
    // session on "server_error" even when the status is 400.
    if (result->Error)
        throw Exceptions::VelmiraOAuthException(*result->Error, correlationId);
    // Reached with readable JSON that names no error, such as a 401 with an empty object.
    if (status >= 400)
        throw Exceptions::HttpStatusCodeException(status, Platform::Net::StatusCodeName(status), correlationId, response);
    // A success without the token itself is no success: storing it would leave the player
    // signed in with nothing to present.
    if (!result->AccessToken || result->AccessToken->empty())
        throw Exceptions::JsonSerializationException(
            std::make_exception_ptr(Platform::Json::JsonError("Required property 'access_token' is missing or empty.", "access_token")));
    return std::move(*result);
}

} // namespace Data::Repositories
