// DESEncryption: the stored-value cipher: Base64 of IV + DES-CBC, key from PBKDF2-HMAC-SHA1 over the IV.
#pragma once

#include "core/IEncryption.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Data {

// The format is fixed by the values already stored on players' machines: 8 random IV bytes, then
// the DES-CBC (PKCS#7) ciphertext of the UTF-8 text, all in standard Base64; the DES key is the
// first 8 bytes of PBKDF2-HMAC-SHA1(password, salt = IV, 1000 iterations), so every value has its
// own key. Deriving a key costs about half a millisecond, and the same stored token is read for
// every request, so keys are kept by password and IV (used from the main thread only).
class DESEncryption final : public IEncryption {
public:
    static inline constexpr unsigned Iterations = 1000;
    using RandomSource = std::function<void(std::span<std::uint8_t> out)>;

    // Tests pass a fixed source to make the stored text reproducible.
    explicit DESEncryption(RandomSource random = {});

    std::string Encrypt(std::string const& plainText, std::string const& password) override;
    bool TryDecrypt(std::string const& cipherText, std::string const& password, std::string& plainText) override;

private:
    static inline constexpr std::size_t KeyCacheCapacity = 64;
    std::vector<std::uint8_t> const& KeyFor(std::string const& password, std::span<std::uint8_t const> iv);

    RandomSource _random;
    std::map<std::string, std::vector<std::uint8_t>> _keys;
};

} // namespace Data
