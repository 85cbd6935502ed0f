// CryptoError: a failure of a crypto or encoding step, naming the step and its cause.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Crypto {

class CryptoError : public std::runtime_error {
public:
    CryptoError(std::string step, std::string const& cause)
        : std::runtime_error(step + ": " + cause)
        , _step(std::move(step))
    {
    }

    // The step that failed, e.g. "DES-CBC decrypt final".
    std::string const& Step() const noexcept { return _step; }

private:
    std::string _step;
};

} // namespace Platform::Crypto
