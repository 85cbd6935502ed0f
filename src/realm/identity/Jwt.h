// Jwt: compact JSON Web Tokens signed with HMAC-SHA256 (HS256).
#pragma once

#include "platform/crypto/Bytes.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Realm::Identity {

class Jwt {
public:
    static std::string Sign(nlohmann::json const& payload, Platform::Crypto::ByteView key);
    // The payload when the token is well formed, its header names HS256 and the signature is the
    // key's; nothing otherwise. Claims (exp, iss, aud) are the caller's to check.
    static std::optional<nlohmann::json> Verify(std::string_view token, Platform::Crypto::ByteView key);
};

} // namespace Realm::Identity
