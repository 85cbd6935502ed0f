// PasswordHasher: PBKDF2-HMAC-SHA256 with a per-user salt, compared in constant time.
#pragma once

#include "platform/crypto/Bytes.h"

#include <string_view>

namespace Realm::Identity {

struct PasswordHash {
    Platform::Crypto::Bytes salt;
    Platform::Crypto::Bytes hash;
    unsigned iterations = 0;
};

class PasswordHasher {
public:
    static PasswordHash Hash(std::string_view password, unsigned iterations);
    // Uses the iteration count stored with the hash, so raising the setting keeps old hashes valid.
    static bool Verify(std::string_view password, PasswordHash const& stored);
};

} // namespace Realm::Identity
