// The JWT codec: segments in Base64url, HMAC signatures from the crypto layer.
#include "core/JsonWebToken.h"

#include "core/DefaultJsonSerializer.h"
#include "core/SignatureVerificationException.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/Digest.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Data::JWT {

namespace {

using Bytes = JsonWebToken::Bytes;
namespace Crypto = Platform::Crypto;

Bytes ToBytes(std::string const& text)
{
    return { text.begin(), text.end() };
}

std::string ToText(Bytes const& bytes)
{
    return { bytes.begin(), bytes.end() };
}

// The names written here must match those GetHashAlgorithm reads, or Decode could not verify what
// Encode signed. The throw after the switch catches a value cast from an integer outside the enum.
char const* NameOf(JwtHashAlgorithm algorithm)
{
    switch (algorithm) {
    case JwtHashAlgorithm::HS256:
        return "HS256";
    case JwtHashAlgorithm::HS384:
        return "HS384";
    case JwtHashAlgorithm::HS512:
        return "HS512";
    }
    throw std::invalid_argument("Algorithm not supported.");
}

// Empty pieces are kept, so "a..b" gives "a", "" and "b", and a text without dots gives one piece.
// The count is thus the number of dots plus one, which lets Decode insist on exactly two dots.
std::vector<std::string> SplitAtDots(std::string const& token)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto const dot = token.find('.', start);
        parts.push_back(token.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

// Encode, Decode and Verify all dereference this without a null check, so a replacement must not
// be null. The pointer is not atomic: swap it before other threads use the codec.
std::shared_ptr<IJsonSerializer> JsonWebToken::JsonSerializer = std::make_shared<DefaultJsonSerializer>();

std::map<JwtHashAlgorithm, JsonWebToken::HashFunction> const& JsonWebToken::HashAlgorithms()
{
    // Built on the first call and constant from then on, so threads can share it. A new algorithm
    // needs an entry here as well as in NameOf and GetHashAlgorithm; without one, at() raises
    // std::out_of_range.
    static std::map<JwtHashAlgorithm, HashFunction> const algorithms {
        { JwtHashAlgorithm::HS256, [](Bytes const& key, Bytes const& data) { return Crypto::HmacSha256(key, data); } },
        { JwtHashAlgorithm::HS384, [](Bytes const& key, Bytes const& data) { return Crypto::HmacSha384(key, data); } },
        { JwtHashAlgorithm::HS512, [](Bytes const& key, Bytes const& data) { return Crypto::HmacSha512(key, data); } },
    };
    return algorithms;
}

std::string JsonWebToken::Encode(nlohmann::json const& payload, std::string const& key, JwtHashAlgorithm algorithm)
{
    return Encode(payload, ToBytes(key), algorithm);
}

std::string JsonWebToken::Encode(nlohmann::json const& payload, Bytes const& key, JwtHashAlgorithm algorithm)
{
    // Written by hand so that "typ" comes first, as other encoders write it.
    std::string const header = std::string(R"({"typ":"JWT","alg":")") + NameOf(algorithm) + "\"}";
    // The signature covers the encoded text, not the JSON, so the same string is both signed and
    // sent.
    std::string const signingInput = Base64UrlEncode(ToBytes(header)) + "." + Base64UrlEncode(ToBytes(JsonSerializer->Serialize(payload)));
    auto const signature = HashAlgorithms().at(algorithm)(key, ToBytes(signingInput));
    return signingInput + "." + Base64UrlEncode(signature);
}

std::string JsonWebToken::Decode(std::string const& token, std::string const& key, bool verify)
{
    return Decode(token, ToBytes(key), verify);
}

std::string JsonWebToken::Decode(std::string const& token, Bytes const& key, bool verify)
{
    auto const parts = SplitAtDots(token);
    if (parts.size() != 3)
        throw std::invalid_argument("Token must consist from 3 delimited by dot parts");
    // The signature segment is decoded even when verify is false, so a token with a malformed one
    // is refused either way.
    auto const signature = Base64UrlDecode(parts[2]);
    auto const headerJson = ToText(Base64UrlDecode(parts[0]));
    auto const payloadJson = ToText(Base64UrlDecode(parts[1]));
    // The header must parse even without verification. The payload stays unparsed text here:
    // unless Verify runs, broken payload JSON surfaces only in the caller that parses it.
    auto const header = JsonSerializer->Deserialize(headerJson);
    if (!header.is_object())
        throw std::invalid_argument("Token header must be a JSON object");
    if (verify) {
        auto const alg = header.find("alg");
        if (alg == header.end() || !alg->is_string())
            throw std::invalid_argument("Algorithm not supported.");
        auto const algorithm = GetHashAlgorithm(alg->get<std::string>());
        // The HMAC runs over the segments exactly as received. Encoding the parsed JSON again
        // could change spacing or key order, and with it the signature.
        auto const expected = HashAlgorithms().at(algorithm)(key, ToBytes(parts[0] + "." + parts[1]));
        // Both signatures go over as standard Base64, so Verify compares text with text and can
        // quote the received one in its message.
        Verify(Crypto::Base64Encode(expected), Crypto::Base64Encode(signature), payloadJson);
    }
    return payloadJson;
}

nlohmann::json JsonWebToken::DecodeToObject(std::string const& token, std::string const& key, bool verify)
{
    return JsonSerializer->Deserialize(Decode(token, key, verify));
}

void JsonWebToken::Verify(std::string const& decodedCrypto, std::string const& decodedSignature, std::string const& payloadJson)
{
    // The expected signature is a secret of whoever holds the key: it never goes into a message.
    if (!Crypto::ConstantTimeEquals(Crypto::AsBytes(decodedCrypto), Crypto::AsBytes(decodedSignature)))
        throw SignatureVerificationException("Invalid signature. Expected <withheld> got " + decodedSignature);
    // Claims are read only once the signature has matched. A payload that is not an object, or has
    // no "exp" or a null one, passes without an expiry check.
    auto const payload = JsonSerializer->Deserialize(payloadJson);
    if (!payload.is_object())
        return;
    auto const exp = payload.find("exp");
    if (exp == payload.end() || exp->is_null())
        return;
    // Stricter than JWTService, which also takes "exp" as whole-number text and in any letter
    // case: here "1700000000" in quotes is refused.
    if (!exp->is_number_integer())
        throw SignatureVerificationException("Claim 'exp' must be an integer.");
    auto const expiry = exp->get<std::int64_t>();
    // Part seconds are dropped and no margin applies. With an "exp" of 1000, a clock at 999.9
    // gives 999 and the token still passes; at 1000 it has expired.
    auto const now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - UnixEpoch).count();
    if (now >= expiry)
        throw SignatureVerificationException("Token has expired.");
}

// The match is exact, so "hs256" or "none" raises before Decode computes any hash.
JwtHashAlgorithm JsonWebToken::GetHashAlgorithm(std::string const& algorithm)
{
    if (algorithm == "HS256")
        return JwtHashAlgorithm::HS256;
    if (algorithm == "HS384")
        return JwtHashAlgorithm::HS384;
    if (algorithm == "HS512")
        return JwtHashAlgorithm::HS512;
    throw std::invalid_argument("Algorithm not supported.");
}

std::string JsonWebToken::Base64UrlEncode(Bytes const& input)
{
    return Crypto::Base64UrlEncode(input);
}

Bytes JsonWebToken::Base64UrlDecode(std::string const& input)
{
    std::string output = input;
    for (auto& c : output) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
    }
    // Four characters carry three bytes, so the remainder tells the padding: "QQ" becomes "QQ=="
    // (one byte) and "QUI" becomes "QUI=" (two bytes). One leftover character holds only six bits,
    // less than a byte, so no padding can complete it.
    switch (output.size() % 4) {
    case 0:
        break;
    case 2:
        output += "==";
        break;
    case 3:
        output += "=";
        break;
    default:
        throw std::runtime_error("Illegal base64url string!");
    }
    return Crypto::Base64Decode(output);
}

} // namespace Data::JWT
