// Cryptographically secure random bytes.
#pragma once

#include "platform/crypto/Bytes.h"

#include <span>

namespace Platform::Crypto {

Bytes RandomBytes(std::size_t count);
void FillRandom(std::span<std::uint8_t> out);

} // namespace Platform::Crypto
