// SignatureVerificationException: a token whose signature or expiry does not hold.
#pragma once

#include <stdexcept>
#include <string>

namespace Data::JWT {

class SignatureVerificationException : public std::runtime_error {
public:
    explicit SignatureVerificationException(std::string const& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace Data::JWT
