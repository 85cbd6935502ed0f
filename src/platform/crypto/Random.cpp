// Random bytes from the DRBG of our library context.
#include "platform/crypto/Random.h"

#include "platform/crypto/LibraryContext.h"

#include <openssl/rand.h>

namespace Platform::Crypto {

void FillRandom(std::span<std::uint8_t> out)
{
    if (out.empty())
        return;
    if (RAND_bytes_ex(LibraryContext::Shared().Get(), out.data(), out.size(), 0) != 1)
        FailStep("random bytes");
}

Bytes RandomBytes(std::size_t count)
{
    Bytes out(count);
    FillRandom(out);
    return out;
}

} // namespace Platform::Crypto
