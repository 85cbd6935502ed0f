// DesktopGoogleSignIn: Google sign-in on the desktop, against a development Google issuer.
#pragma once

#include "platform/services/IGoogleAccountStore.h"
#include "platform/services/IGoogleSignIn.h"
#include "platform/services/IWebViewFactory.h"

#include <memory>
#include <string>

namespace Platform::Services {

// A desktop has no Google account of its own. When an issuer is configured (the local realm's
// "/identity/dev-google"), the interactive sign-in shows the issuer's page in a web view and takes
// the ID token and the account from the redirect back to the app; the silent sign-in trades the
// remembered account for a fresh ID token. Without an issuer every sign-in fails with
// DeveloperError. Main thread only.
class DesktopGoogleSignIn final : public IGoogleSignIn {
public:
    // `appRedirect` is the app's own redirect address; the web view stops there.
    DesktopGoogleSignIn(std::string issuerBaseUrl, std::string appRedirect, IGoogleAccountStore& accounts, IWebViewFactory* webViews);
    ~DesktopGoogleSignIn() override;

    std::optional<GoogleSignInConfiguration> const& Configuration() const override { return _configuration; }
    void SetConfiguration(GoogleSignInConfiguration configuration) override { _configuration = std::move(configuration); }
    Async::Task<GoogleSignInUser> SignIn() override;
    Async::Task<GoogleSignInUser> SignInSilently() override;
    void SignOut() override;
    void Disconnect() override;

    // The user described by an ID token's payload (subject and e-mail), with the token itself.
    static GoogleSignInUser UserFromIdToken(std::string idToken);

private:
    struct PageWait;

    std::string _issuer;
    std::string _appRedirect;
    IGoogleAccountStore& _accounts;
    IWebViewFactory* _webViews;
    std::optional<GoogleSignInConfiguration> _configuration;
};

} // namespace Platform::Services
