// AppleQuickLoginException: Sign in with Apple refused to renew the session.
#pragma once

#include "platform/services/IAppleAuthManager.h"

#include <stdexcept>

namespace Data::Exceptions {

class AppleQuickLoginException : public std::runtime_error {
public:
    explicit AppleQuickLoginException(Platform::Services::AppleError appleError)
        : std::runtime_error(appleError.ToString())
        , _appleError(std::move(appleError))
    {
    }

    Platform::Services::AppleError const& AppleError() const noexcept { return _appleError; }

private:
    Platform::Services::AppleError _appleError;
};

} // namespace Data::Exceptions
