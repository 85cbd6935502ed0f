// JWTService: whether a stored access token is expired, or close enough to count as expired.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Data {

// Reads the token's "exp" without checking its signature (the server checks tokens). A token
// counts as expired 400 seconds before its stated expiry, so it is renewed in good time; a
// token that cannot be read counts as expired, with one warning in the log.
class JWTService {
public:
    struct JwtToken {
        std::int64_t exp = 0;
    };
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static inline constexpr std::chrono::seconds ExpiryMargin { 400 };

    explicit JWTService(Clock now = [] { return std::chrono::system_clock::now(); })
        : _now(std::move(now))
    {
    }

    // Never throws.
    bool IsJwtExpired(std::string accessToken);
    void Dispose() { }

private:
    Clock _now;
};

} // namespace Data
