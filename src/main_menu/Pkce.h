// Pkce: the proof key of the identity service's sign-in: code verifier, S256 challenge, and the
// reading of the authorization code from the redirect address.
#pragma once

#include "main_menu/SecureRandom.h"

#include <optional>
#include <string>

namespace Runeholm::UI::MainMenu {

class Pkce {
public:
    static constexpr char const* Alphabet = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890-._~";

    // 43 to 127 characters of the alphabet: one draw for the length, one per character.
    static std::string CodeVerifier(SecureRandom& random);
    // SHA-256 of the verifier's bytes in base64url without padding (always 43 characters).
    static std::string Challenge(std::string const& verifier);
    // The code of a redirect address, which must begin with the redirect URI followed by
    // "?code=", the code, and "&" with further parameters. Anything else has no code.
    static std::optional<std::string> CodeFromRedirect(std::string const& url, std::string const& redirectUri);
};

} // namespace Runeholm::UI::MainMenu
