// BaseHttpRepository: request bodies, posting, and the reading of the answer envelope.
#pragma once

#include "api/IHttpResponseHandler.h"
#include "api/exceptions/ApiResultException.h"
#include "api/exceptions/HttpStatusCodeException.h"
#include "api/exceptions/JsonSerializationException.h"
#include "api/models/ApiResult.h"
#include "platform/json/JsonSerializer.h"
#include "platform/net/http/HttpClient.h"

#include <optional>
#include <string>
#include <vector>

namespace Data {

// Every repository is one of these: it serialises its request model, posts it to its path under
// the client's base address and reads the envelope. Holds no state besides its collaborators,
// which outlive it (the container's project scope owns them).
class BaseHttpRepository {
public:
    BaseHttpRepository(Platform::Net::HttpClient& httpClient, Runeholm::Data::IHttpResponseHandler& responseHandler)
        : _httpClient(httpClient)
        , _responseHandler(responseHandler)
    {
    }
    virtual ~BaseHttpRepository() = default;

    Platform::Net::HttpClient& HttpClient() const noexcept { return _httpClient; }

    // The object as compact JSON, UTF-8, "application/json".
    template<typename T> static Platform::Net::HttpContent SerializeHttpContent(T const& jsonObject)
    {
        return Platform::Net::HttpContent::FromString(Platform::Json::JsonSerializer::Serialize(jsonObject), "application/json");
    }

    // The envelope's Data, after the response handler has seen the status. Raises
    // HttpStatusCodeException for 400 and above (without reading the body), JsonSerializationException
    // for a body that is not an envelope, ApiResultException for an envelope error.
    template<typename T> T DeserializeApiResultResponse(Platform::Net::HttpResponseMessage const& response) const
    {
        int const status = response.StatusCode;
        std::string const correlationId = CorrelationIdOf(response);
        _responseHandler.HandleStatusCode(status, correlationId, response);
        if (status >= 400)
            throw Exceptions::HttpStatusCodeException(status, std::to_string(status), correlationId, response);
        std::vector<Platform::Json::JsonError> errors;
        auto result = Platform::Json::JsonSerializer::Deserialize<Models::ApiResult<T>>(response.Content.ReadAsString(), errors);
        if (!result)
            throw Exceptions::JsonSerializationException(errors.empty() ? nullptr : std::make_exception_ptr(errors.front()));
        if (result->Error)
            throw Exceptions::ApiResultException(*result->Error, correlationId);
        return std::move(result->Data);
    }

    // The first "x-correlation" value, or empty.
    static std::string CorrelationIdOf(Platform::Net::HttpResponseMessage const& response)
    {
        return response.Headers.GetFirst("x-correlation").value_or("");
    }

protected:
    // POST path with the model as its JSON body, and the envelope's Data read as T.
    template<typename T, typename Request> Platform::Async::Task<T> Post(std::string path, Request request)
    {
        // Named locals: temporaries inside a co_await expression are best avoided with this compiler.
        std::optional<Platform::Net::HttpContent> content = SerializeHttpContent(request);
        auto response = co_await _httpClient.PostAsync(std::move(path), std::move(content));
        co_return DeserializeApiResultResponse<T>(response);
    }

    // POST path without content.
    template<typename T> Platform::Async::Task<T> Post(std::string path)
    {
        auto response = co_await _httpClient.PostAsync(std::move(path), std::nullopt);
        co_return DeserializeApiResultResponse<T>(response);
    }

    Runeholm::Data::IHttpResponseHandler& ResponseHandler() const noexcept { return _responseHandler; }

private:
    Platform::Net::HttpClient& _httpClient;
    Runeholm::Data::IHttpResponseHandler& _responseHandler;
};

} // namespace Data
