// Pkce: verifier generation, challenge and redirect reading.
#include "main_menu/Pkce.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"

#include <cstring>

namespace Runeholm::UI::MainMenu {

// Makes a random PKCE code verifier, derives its challenge, and reads the code back from the
// redirect address.
std::string Pkce::CodeVerifier(SecureRandom& random)
{
    int const alphabetSize = static_cast<int>(std::strlen(Alphabet));
    // The alphabet index below needs Next's upper bound to be exclusive, which gives 43 to 127
    // characters here, inside the 43 to 128 that PKCE allows.
    int const length = 43 + random.Next(0, 85);
    std::string verifier;
    verifier.reserve(static_cast<std::size_t>(length));
    while (static_cast<int>(verifier.size()) < length)
        verifier += Alphabet[random.Next(0, alphabetSize)];
    return verifier;
}

std::string Pkce::Challenge(std::string const& verifier)
{
    std::string challenge = Platform::Crypto::Base64Encode(Platform::Crypto::Sha256(Platform::Crypto::AsBytes(verifier)));
    std::string out;
    out.reserve(challenge.size());
    // Turns Base64 into its URL form without padding: the 32-byte digest encodes to 44 characters
    // ending in one '=', so the challenge has 43.
    for (char c : challenge) {
        if (c == '+')
            out += '-';
        else if (c == '/')
            out += '_';
        else if (c != '=')
            out += c;
    }
    return out;
}

std::optional<std::string> Pkce::CodeFromRedirect(std::string const& url, std::string const& redirectUri)
{
    std::string const prefix = redirectUri + "?code=";
    if (redirectUri.empty() || url.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    // The code ends at the next '&': after the prefix, abc&state=1 gives abc, while abc alone
    // gives nothing.
    std::size_t const ampersand = url.find('&', prefix.size());
    if (ampersand == std::string::npos)
        return std::nullopt;
    return url.substr(prefix.size(), ampersand - prefix.size());
}

} // namespace Runeholm::UI::MainMenu
