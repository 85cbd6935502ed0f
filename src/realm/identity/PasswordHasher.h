// PasswordHasher: PBKDF2-HMAC-SHA256 with a per-user salt, compared in constant time.
#pragma once

#include "platform/crypto/Bytes.h"

#include <cstdint>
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
    // Key derivations done by this process so far (each Hash or Verify that derives counts one):
    // the cost of a sign-in path, which must not depend on whether the name exists.
    static std::uint64_t Derivations();
};

} // namespace Realm::Identity
