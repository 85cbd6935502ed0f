// PasswordHasher: PBKDF2 over the platform's crypto helpers.
#include "realm/identity/PasswordHasher.h"

#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/Kdf.h"
#include "platform/crypto/Random.h"

#include <atomic>

namespace Realm::Identity {

using namespace Platform::Crypto;

namespace {
// Derives 32-byte keys from passwords with PBKDF2 and recomputes them to check a guess, counting
// derivations in one process-wide atomic that threads may raise together.
std::atomic<std::uint64_t> derivations { 0 };
}

std::uint64_t PasswordHasher::Derivations()
{
    return derivations.load();
}

PasswordHash PasswordHasher::Hash(std::string_view password, unsigned iterations)
{
    PasswordHash result;
    result.salt = RandomBytes(16);
    result.iterations = iterations;
    ++derivations;
    result.hash = Pbkdf2HmacSha256(AsBytes(password), result.salt, iterations, 32);
    return result;
}

bool PasswordHasher::Verify(std::string_view password, PasswordHash const& stored)
{
    // A record without a key, such as a default PasswordHash, matches no password and leaves the
    // counter alone.
    if (stored.iterations == 0 || stored.hash.empty())
        return false;
    ++derivations;
    // The candidate takes its length from the stored hash, so the comparison gets equal sizes.
    Bytes candidate = Pbkdf2HmacSha256(AsBytes(password), stored.salt, stored.iterations, stored.hash.size());
    return ConstantTimeEquals(candidate, stored.hash);
}

} // namespace Realm::Identity
