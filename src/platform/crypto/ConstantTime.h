// Comparison of secrets in time that does not depend on where they differ.
#pragma once

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// The lengths are not secret (a MAC's or hash's length is public); only the contents are.
bool ConstantTimeEquals(ByteView a, ByteView b) noexcept;

} // namespace Platform::Crypto
