// Ids: fresh GUIDs in their lower-case hyphenated text form, and opaque 256-bit secrets.
#pragma once

#include <string>
#include <string_view>

namespace Realm {

class Ids {
public:
    // A random (version 4) GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewGuid();
    // True for the 36-character hyphenated form (either case).
    static bool IsGuid(std::string_view text);
    // Lower-cases a GUID text so stored ids compare by text.
    static std::string NormalizeGuid(std::string_view text);
    // 32 random bytes, base64url without padding: authorization codes, refresh and session tokens.
    static std::string NewSecret();
    // SHA-256 of a secret, hex; secrets are stored only in this form.
    static std::string HashSecret(std::string_view secret);
};

} // namespace Realm
