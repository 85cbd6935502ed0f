// IEncryption: turns a value into stored text under a password, and back.
#pragma once

#include <string>

namespace Data {

class IEncryption {
public:
    virtual ~IEncryption() = default;
    // Raises std::invalid_argument for an empty password.
    virtual std::string Encrypt(std::string const& plainText, std::string const& password) = 0;
    // False, with an empty plainText, on any failure.
    virtual bool TryDecrypt(std::string const& cipherText, std::string const& password, std::string& plainText) = 0;
};

} // namespace Data
