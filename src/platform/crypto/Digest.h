// Message digests (MD5, SHA-256) and HMAC with SHA-256/384/512.
#pragma once

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

Bytes Md5(ByteView data);
Bytes Sha256(ByteView data);

Bytes HmacSha256(ByteView key, ByteView data);
Bytes HmacSha384(ByteView key, ByteView data);
Bytes HmacSha512(ByteView key, ByteView data);

} // namespace Platform::Crypto
