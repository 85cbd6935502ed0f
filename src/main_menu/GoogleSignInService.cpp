// GoogleSignInService: the account chooser's outcomes and the Firebase step.
#include "main_menu/GoogleSignInService.h"

#include "core/Constants.h"
#include "core/CustomLogger.h"
#include "core/SignInProvider.h"
#include "main_menu/SignInException.h"

namespace Runeholm::UI::MainMenu {

using LoggerUtils::CustomLogger;
using Platform::Services::GoogleSignInException;
using Platform::Services::GoogleSignInStatusCode;

// Signs the player in with Google, then with Firebase, and reports success only when both steps
// have passed. The constructor fixes the configuration, which requests the ID token that the
// Firebase step and the delegate receive. SignIn spawns SignInAsync in the task scope, and that
// coroutine runs the steps in turn. An error in either one reaches the delegate inside a
// SignInException that names the step.
GoogleSignInService::GoogleSignInService(Platform::Services::IGoogleSignIn& googleSignIn, Platform::Services::IFirebase& firebase)
    : _googleSignIn(googleSignIn)
    , _firebase(firebase)
{
    _configuration.WebClientId = ::Data::Constants::GoogleWebClientId();
    _configuration.UseGameSignIn = false;
    _configuration.RequestEmail = true;
    _configuration.RequestIdToken = true;
}

void GoogleSignInService::SignIn()
{
    _tasks.Spawn(SignInAsync());
}

Platform::Async::Task<void> GoogleSignInService::SignInAsync()
{
    // Copied before the first co_await, so a SetDelegate made while the chooser is open does not
    // change who hears about this attempt.
    ISignInServiceDelegate* const signInDelegate = _delegate;
    auto fail = [signInDelegate](std::exception_ptr error) {
        if (signInDelegate)
            signInDelegate->SignInFailure(std::move(error));
    };

    _googleSignIn.Disconnect(); // forget the account chosen before
    _googleSignIn.SetConfiguration(_configuration);
    Platform::Services::GoogleSignInUser user;
    std::exception_ptr failure;
    try {
        user = co_await _googleSignIn.SignIn();
    } catch (GoogleSignInException const& error) {
        // These two statuses end the attempt without a call to the delegate; other statuses go on
        // to the failure report.
        if (error.Status() == GoogleSignInStatusCode::Canceled || error.Status() == GoogleSignInStatusCode::Error)
            co_return; // the player closed the chooser
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        fail(std::make_exception_ptr(SignInException(::Data::SignInProvider::Google, "Sign in", failure)));
        co_return;
    }
    CustomLogger::Log("Google: signed in successfully\nEmail: " + user.Email);

    try {
        // The result is not used: the step counts as passed if nothing is thrown.
        co_await _firebase.DefaultAuth().SignInWithGoogleIdToken(user.IdToken);
    } catch (...) {
        // A failed first step has already returned, so failure was still null here and can serve
        // the second step.
        failure = std::current_exception();
    }
    if (failure) {
        fail(std::make_exception_ptr(SignInException(::Data::SignInProvider::Google, "Firebase", failure)));
        co_return;
    }
    CustomLogger::Log("Google: firebase sign in success");
    if (signInDelegate)
        signInDelegate->SignInSuccess({ ::Data::SignInProvider::Google, user.IdToken, "" });
}

} // namespace Runeholm::UI::MainMenu
