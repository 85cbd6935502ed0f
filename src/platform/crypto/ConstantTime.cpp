// Constant-time comparison through OpenSSL's CRYPTO_memcmp.
#include "platform/crypto/ConstantTime.h"

#include <openssl/crypto.h>

namespace Platform::Crypto {

bool ConstantTimeEquals(ByteView a, ByteView b) noexcept
{
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Platform::Crypto
