// IOAuthTokenRepository: the identity service's token endpoint.
#pragma once

#include "api/models/OAuthResponse.h"
#include "platform/async/Task.h"

#include <string>

namespace Data::Repositories {

class IOAuthTokenRepository {
public:
    virtual ~IOAuthTokenRepository() = default;
    // Redeems the code of a PKCE sign-in.
    virtual Platform::Async::Task<Models::OAuthResponse> ConnectToken(std::string code, std::string codeVerifier) = 0;
    virtual Platform::Async::Task<Models::OAuthResponse> RefreshAccessToken(std::string refreshToken) = 0;
};

} // namespace Data::Repositories
