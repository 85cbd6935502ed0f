// OAuthResponse: the token endpoint's answer.
#pragma once

#include "platform/json/Field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace Data::Models {

// Holds either outcome of a token request in one type: tokens on success, error texts on refusal.
// The strings are optional so that a caller can tell which arrived; ExpiresIn is not, and stays 0
// when no lifetime was given.
struct OAuthResponse {
    std::optional<std::string> AccessToken;
    std::int32_t ExpiresIn = 0;
    std::optional<std::string> RefreshToken;
    std::optional<std::string> Error;
    std::optional<std::string> ErrorDescription;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("access_token", &OAuthResponse::AccessToken), Field("expires_in", &OAuthResponse::ExpiresIn),
            Field("refresh_token", &OAuthResponse::RefreshToken), Field("error", &OAuthResponse::Error),
            Field("error_description", &OAuthResponse::ErrorDescription));
    }
};

} // namespace Data::Models
