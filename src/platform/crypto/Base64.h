// Base64 and Base64url text encodings of bytes.
#pragma once

#include "platform/crypto/Bytes.h"

#include <string>
#include <string_view>

namespace Platform::Crypto {

// Standard alphabet with "=" padding. Decoding is strict: the length must be a multiple of four,
// padding only at the end, and nothing outside the alphabet; failures raise CryptoError.
std::string Base64Encode(ByteView bytes);
Bytes Base64Decode(std::string_view text);

// URL-safe alphabet ("-", "_"). Encoding writes no padding; decoding accepts text with or without
// it, but never a length of 1 modulo 4, which no byte string encodes to.
std::string Base64UrlEncode(ByteView bytes);
Bytes Base64UrlDecode(std::string_view text);

} // namespace Platform::Crypto
