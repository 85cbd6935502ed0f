// JwtHashAlgorithm: the HMAC algorithms a token header may name.
#pragma once

#include <cstdint>

namespace Data::JWT {

enum class JwtHashAlgorithm : std::int32_t { HS256 = 0, HS384 = 1, HS512 = 2 };

} // namespace Data::JWT
