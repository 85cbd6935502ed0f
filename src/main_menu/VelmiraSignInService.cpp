// VelmiraSignInService: the authorize address, the redirect and the token exchange.
#include "main_menu/VelmiraSignInService.h"

#include "core/CustomLogger.h"
#include "core/EnvironmentConst.h"
#include "core/SignInProvider.h"
#include "main_menu/Pkce.h"
#include "main_menu/SignInException.h"

namespace Runeholm::UI::MainMenu {

using ::Data::EnvironmentConst;

// Runs a browser sign-in in steps that share _codeVerifier and _redirectUrl. The caller takes a
// verifier, builds the page address from it, passes in the redirect address that came back, and
// then calls SignIn. That exchanges the code in the redirect, together with the stored verifier,
// for tokens and reports to the delegate.
std::string VelmiraSignInService::GenerateCodeVerifier()
{
    _codeVerifier = Pkce::CodeVerifier(_random);
    return _codeVerifier;
}

// Uses the verifier passed in, while the exchange sends _codeVerifier, so the argument must be the
// latest result of GenerateCodeVerifier. Only its hash goes into the address.
std::string VelmiraSignInService::GenerateSignInUrl(std::string codeVerifier)
{
    // Concatenated as it is: the identity service expects these exact texts.
    return EnvironmentConst::OAuthApiBaseUrl() + "/connect/authorize?client_id=" + EnvironmentConst::OAuthClientId()
        + "&redirect_uri=" + EnvironmentConst::OAuthRedirectUrl() + "&response_type=" + "code" + "&scope=" + "runeholm%20offline_access"
        + "&code_challenge=" + Pkce::Challenge(codeVerifier) + "&code_challenge_method=" + "S256" + "&response_method=" + "query";
}

void VelmiraSignInService::SignIn()
{
    _tasks.Spawn(SignInAsync());
}

Platform::Async::Task<void> VelmiraSignInService::SignInAsync()
{
    // A redirect without a code ends the attempt here, with no call to the delegate.
    auto const code = Pkce::CodeFromRedirect(_redirectUrl, EnvironmentConst::OAuthRedirectUrl());
    if (!code)
        co_return;
    // Taken before the wait: a delegate set during the request does not hear this outcome, and
    // this one must live until then.
    ISignInServiceDelegate* const signInDelegate = _delegate;

    std::optional<::Data::Models::OAuthResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await _oauthRepository.ConnectToken(*code, _codeVerifier);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the delegate is called, so a redirect it sets from its callback is kept.
    _redirectUrl.clear();
    if (failure) {
        if (signInDelegate)
            signInDelegate->SignInFailure(failure);
        co_return;
    }
    if (!response->AccessToken || response->AccessToken->empty()) {
        // Storing an empty token would count as signed in with nothing to present.
        if (signInDelegate)
            signInDelegate->SignInFailure(
                std::make_exception_ptr(SignInException(::Data::SignInProvider::Velmira, "The token answer carries no access token")));
        co_return;
    }
    LoggerUtils::CustomLogger::Log("Got new JWT from Velmira");
    // A missing refresh token is passed on as an empty string.
    if (signInDelegate)
        signInDelegate->SignInSuccess(
            { ::Data::SignInProvider::Velmira, response->AccessToken.value_or(""), response->RefreshToken.value_or("") });
}

} // namespace Runeholm::UI::MainMenu
