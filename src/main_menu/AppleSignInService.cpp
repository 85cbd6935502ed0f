// AppleSignInService: the login call and its two callbacks.
#include "main_menu/AppleSignInService.h"

#include "core/CustomLogger.h"
#include "core/SignInProvider.h"
#include "main_menu/SignInException.h"

namespace Runeholm::UI::MainMenu {

// Asks the manager for an Apple login without extra scopes and turns its two callbacks into one
// SignInSuccess or SignInFailure on the delegate.
void AppleSignInService::SignIn()
{
    // The callbacks hold this copy instead of the service, so a later SetDelegate does not
    // redirect a login already started. The delegate has to live until a callback has run.
    ISignInServiceDelegate* const signInDelegate = _delegate;
    Platform::Services::AppleAuthLoginArgs args;
    args.Options = Platform::Services::AppleAuthLoginArgs::None;
    _authManager.LoginWithAppleId(
        args,
        [signInDelegate](Platform::Services::AppleIdCredential const& credential) {
            // The identity token is a range of bytes; it is copied unchanged into a string.
            std::string const token(credential.IdentityToken.begin(), credential.IdentityToken.end());
            LoggerUtils::CustomLogger::Log("Apple: sign in success");
            if (signInDelegate)
                signInDelegate->SignInSuccess({ ::Data::SignInProvider::Apple, token, "" });
        },
        [signInDelegate](Platform::Services::AppleError const& error) {
            if (error.GetAuthorizationErrorCode() == Platform::Services::AppleError::CanceledCode)
                return;
            if (signInDelegate)
                signInDelegate->SignInFailure(std::make_exception_ptr(SignInException(::Data::SignInProvider::Apple, error.ToString())));
        });
}

} // namespace Runeholm::UI::MainMenu
