// IAppleAuthManager: Sign in with Apple, where the platform offers it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Services {

struct AppleError {
    // Authorization error codes of the platform: 1001 is "canceled" by the player.
    static constexpr int CanceledCode = 1001;

    int Code = 0;
    std::string Domain;
    std::string LocalizedDescription;

    int GetAuthorizationErrorCode() const noexcept { return Code; }
    // "Domain=<domain> Code=<code> \"<description>\"".
    std::string ToString() const { return "Domain=" + Domain + " Code=" + std::to_string(Code) + " \"" + LocalizedDescription + "\""; }
};

struct AppleIdCredential {
    std::string User;
    // UTF-8 text of a JWT.
    std::vector<std::uint8_t> IdentityToken;
    std::vector<std::uint8_t> AuthorizationCode;
    std::string Email;
    std::string FullName;
};

struct AppleAuthQuickLoginArgs {
    std::string Nonce;
    std::string State;
};

struct AppleAuthLoginArgs {
    enum Options : int { None = 0, IncludeFullName = 1, IncludeEmail = 2 };
    int Options = None;
    std::string Nonce;
    std::string State;
};

// Callbacks are delivered by Update(), which the main menu calls every frame, so they run on the
// main thread.
class IAppleAuthManager {
public:
    virtual ~IAppleAuthManager() = default;

    using SuccessCallback = std::function<void(AppleIdCredential const& credential)>;
    using ErrorCallback = std::function<void(AppleError const& error)>;

    virtual void QuickLogin(AppleAuthQuickLoginArgs args, SuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void LoginWithAppleId(AppleAuthLoginArgs args, SuccessCallback onSuccess, ErrorCallback onError) = 0;
    virtual void Update() = 0;
};

// Whether this platform has Sign in with Apple; on the desktop it has not, and the composition
// root then binds no manager.
bool IsSignInWithAppleSupported() noexcept;

} // namespace Platform::Services
