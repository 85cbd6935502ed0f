// Ids: GUIDs and secrets from the platform's secure random source.
#include "realm/common/Ids.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Random.h"

#include <array>
#include <cctype>

namespace Realm {

using namespace Platform::Crypto;

// Makes random identifiers and secrets, and brings them into the text forms used for comparing and
// storing. Random bytes become hex for GUIDs and base64url for secrets. IsGuid checks only the
// layout, not the version digit, and NormalizeGuid lower-cases whatever it gets without checking
// it.
std::string Ids::NewGuid()
{
    std::array<std::uint8_t, 16> bytes {};
    FillRandom(bytes);
    // The top four bits of byte 6 carry version 4, and the top two bits of byte 8 the variant, so
    // that digit is 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

bool Ids::IsGuid(std::string_view text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string Ids::NormalizeGuid(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string Ids::NewSecret()
{
    return Base64UrlEncode(RandomBytes(32));
}

std::string Ids::HashSecret(std::string_view secret)
{
    // The digest has no random part, so equal secrets give equal text and can be matched by it.
    return ToHex(Sha256(AsBytes(secret)));
}

} // namespace Realm
