// Jwt: HS256 signing and verification.
#include "realm/identity/Jwt.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Digest.h"

namespace Realm::Identity {

using namespace Platform::Crypto;

// Turns a JSON payload into base64url header, payload and signature joined by dots, and checks
// such text on the way back. Both directions compute the HMAC over the encoded text before the
// second dot, so verification never has to re-serialize JSON. Decoding and JSON errors in Verify
// end as nothing rather than as an exception.
std::string Jwt::Sign(nlohmann::json const& payload, ByteView key)
{
    static std::string const header = Base64UrlEncode(AsBytes(R"({"alg":"HS256","typ":"JWT"})"));
    std::string signingInput = header + "." + Base64UrlEncode(AsBytes(payload.dump()));
    return signingInput + "." + Base64UrlEncode(HmacSha256(key, AsBytes(signingInput)));
}

std::optional<nlohmann::json> Jwt::Verify(std::string_view token, ByteView key)
{
    size_t first = token.find('.');
    size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" both stop here, before any decoding.
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view signingInput = token.substr(0, second);
    try {
        Bytes signature = Base64UrlDecode(token.substr(second + 1));
        if (!ConstantTimeEquals(signature, HmacSha256(key, AsBytes(signingInput))))
            return std::nullopt;
        // Parsed only after the signature matched. The false argument turns a syntax error into a
        // discarded value, which is_object() rejects.
        auto header = nlohmann::json::parse(ToString(Base64UrlDecode(token.substr(0, first))), nullptr, false);
        if (!header.is_object() || header.value("alg", "") != "HS256")
            return std::nullopt;
        auto payload = nlohmann::json::parse(ToString(Base64UrlDecode(token.substr(first + 1, second - first - 1))), nullptr, false);
        if (!payload.is_object())
            return std::nullopt;
        return payload;
    } catch (CryptoError const&) {
        return std::nullopt;
    } catch (nlohmann::json::exception const&) {
        // Reached when "alg" is present but not a string, since value() then throws.
        return std::nullopt;
    }
}

} // namespace Realm::Identity
