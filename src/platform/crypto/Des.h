// Single DES in CBC mode with PKCS#7 padding (kept for stored data that already uses it).
#pragma once

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// key and iv are 8 bytes each. Decryption of damaged data or under the wrong key usually shows as
// bad padding; every failure raises CryptoError naming the step.
Bytes DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
Bytes DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

} // namespace Platform::Crypto
