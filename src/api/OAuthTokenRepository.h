// OAuthTokenRepository: form-encoded token grants and the token endpoint's own error mapping.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/IOAuthTokenRepository.h"

namespace Data::Repositories {

// The endpoint answers plain OAuth JSON, not the envelope: an "error" member wins over the status,
// and statuses are named ("Unauthorized") where the REST layer uses the number. The response
// handler is not told of these answers.
class OAuthTokenRepository final : public BaseHttpRepository, public IOAuthTokenRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<Models::OAuthResponse> ConnectToken(std::string code, std::string codeVerifier) override;
    Platform::Async::Task<Models::OAuthResponse> RefreshAccessToken(std::string refreshToken) override;

    static Models::OAuthResponse DeserializeOAuthResponse(Platform::Net::HttpResponseMessage const& response);

private:
    Platform::Async::Task<Models::OAuthResponse> RequestToken(std::vector<std::pair<std::string, std::string>> fields);
};

} // namespace Data::Repositories
