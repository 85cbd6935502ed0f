// JsonWebToken: the small JWT codec (HS256/384/512): split, decode, sign and verify.
#pragma once

#include "core/IJsonSerializer.h"
#include "core/JwtHashAlgorithm.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Data::JWT {

// The client only ever decodes without verification, to read "exp"; signing and verification
// are here for tools and tests.
class JsonWebToken {
public:
    using Bytes = std::vector<std::uint8_t>;
    using HashFunction = std::function<Bytes(Bytes const& key, Bytes const& data)>;

    static std::map<JwtHashAlgorithm, HashFunction> const& HashAlgorithms();
    // Replaceable: the serializer used for headers and payloads.
    static std::shared_ptr<IJsonSerializer> JsonSerializer;
    static inline constexpr std::chrono::system_clock::time_point UnixEpoch {};

    static std::string Encode(nlohmann::json const& payload, std::string const& key, JwtHashAlgorithm algorithm);
    static std::string Encode(nlohmann::json const& payload, Bytes const& key, JwtHashAlgorithm algorithm);

    // The payload's JSON text. Raises std::invalid_argument "Token must consist from 3 delimited by
    // dot parts" for the wrong number of parts, the Base64url or JSON error for a bad segment or
    // header, and, when verifying, SignatureVerificationException.
    static std::string Decode(std::string const& token, std::string const& key, bool verify = true);
    static std::string Decode(std::string const& token, Bytes const& key, bool verify = true);
    static nlohmann::json DecodeToObject(std::string const& token, std::string const& key, bool verify = true);

    // decodedCrypto and decodedSignature are the Base64 texts of the expected and the received
    // signature; also checks the payload's "exp" against the current time.
    static void Verify(std::string const& decodedCrypto, std::string const& decodedSignature, std::string const& payloadJson);

    // "HS256", "HS384" or "HS512"; anything else raises "Algorithm not supported.".
    static JwtHashAlgorithm GetHashAlgorithm(std::string const& algorithm);

    static std::string Base64UrlEncode(Bytes const& input);
    // "-" and "_" back to "+" and "/", padding restored from the length; a length of 1 modulo 4
    // raises std::runtime_error "Illegal base64url string!".
    static Bytes Base64UrlDecode(std::string const& input);
};

} // namespace Data::JWT
