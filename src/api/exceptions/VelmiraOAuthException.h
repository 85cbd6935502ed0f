// VelmiraOAuthException: the identity service refused a token request.
#pragma once

#include <stdexcept>
#include <string>

namespace Data::Exceptions {

class VelmiraOAuthException : public std::runtime_error {
public:
    VelmiraOAuthException(std::string error, std::string const& correlationId)
        : std::runtime_error("Velmira oauth exception: " + error + ". CorrelationID: " + correlationId)
        , _error(std::move(error))
    {
    }

    // The OAuth error code (for example invalid_grant).
    std::string const& Error() const noexcept { return _error; }

private:
    std::string _error;
};

} // namespace Data::Exceptions
