// PBKDF2 (RFC 8018) key derivation with HMAC-SHA1 or HMAC-SHA256.
#pragma once

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t length);
Bytes Pbkdf2HmacSha256(ByteView password, ByteView salt, unsigned iterations, std::size_t length);

} // namespace Platform::Crypto
