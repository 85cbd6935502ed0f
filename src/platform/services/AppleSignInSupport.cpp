// Sign in with Apple on this platform: not offered on the desktop.
#include "platform/services/IAppleAuthManager.h"

namespace Platform::Services {

bool IsSignInWithAppleSupported() noexcept
{
    return false;
}

} // namespace Platform::Services
