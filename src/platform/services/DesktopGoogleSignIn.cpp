// DesktopGoogleSignIn: the issuer's sign-in page, the redirect, and the silent renewal.
#include "platform/services/DesktopGoogleSignIn.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Random.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/http/HttpRequestException.h"

#include <nlohmann/json.hpp>

#include <coroutine>

namespace Platform::Services {

namespace {

// Signs a player in against the configured issuer, either through its page in a web view or by
// posting a remembered account. The interactive path sends a random state along, suspends until a
// web view callback records the redirect or an error in the shared PageWait, then reads the token
// and account from the redirect's query. The silent path gets its token from a JSON answer
// instead. Both finish in UserFromIdToken, and the account store links them: SignIn saves the
// account that SignInSilently later loads.
std::string Decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Form encoding writes a space as '+'; a real plus sign arrives as "%2B" and is handled by
        // the next branch.
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // "%2F" becomes '/'. Both digits were checked, so stoi cannot throw here; an
            // incomplete or non-hex escape such as "50%" is copied unchanged.
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Returns the decoded value of the first parameter with this name. A parameter without '=' gives
// an empty string, while an absent one gives nullopt, so "?error" still counts as carrying an
// error. Names are compared before decoding.
std::optional<std::string> QueryValue(std::string const& url, std::string const& name)
{
    auto const query = url.find('?');
    if (query == std::string::npos)
        return std::nullopt;
    std::string_view rest(url);
    rest.remove_prefix(query + 1);
    while (!rest.empty()) {
        auto const end = rest.find('&');
        // On the last pair end is npos, and substr then takes all that remains.
        auto const pair = rest.substr(0, end);
        auto const equals = pair.find('=');
        if (pair.substr(0, equals) == name)
            return Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

GoogleSignInException NotConfigured()
{
    return GoogleSignInException(GoogleSignInStatusCode::DeveloperError, "no development Google issuer is configured on this desktop");
}

} // namespace

// Waits for the web view to reach the app's redirect (or fail). The web view's callbacks share it;
// the coroutine waits through an Awaiter in its frame, which forgets the coroutine when the frame
// is destroyed, so a page that answers after the sign-in was abandoned resumes nothing.
struct DesktopGoogleSignIn::PageWait {
    // Set only while the coroutine is suspended on the page; null before that and after it was
    // resumed.
    std::coroutine_handle<> handle;
    std::optional<std::string> redirect;
    std::optional<std::string> error;

    // Clears the handle before resuming, because the coroutine runs on inside this call and may
    // destroy its Awaiter. A second call finds no handle and does nothing.
    void Finish()
    {
        if (auto h = std::exchange(handle, {}))
            h.resume();
    }

    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<PageWait> wait)
            : _wait(std::move(wait))
        {
        }
        // Not copyable, so co_await works on this object and not on a copy of it.
        Awaiter(Awaiter const&) = delete;
        Awaiter& operator=(Awaiter const&) = delete;
        ~Awaiter() { _wait->handle = {}; }

        // The page may answer before the coroutine awaits. Finish then had no handle to resume, so
        // suspending now would wait forever.
        bool await_ready() const noexcept { return _wait->redirect || _wait->error; }
        void await_suspend(std::coroutine_handle<> h) { _wait->handle = h; }
        void await_resume() const noexcept { }

    private:
        std::shared_ptr<PageWait> _wait;
    };
};

DesktopGoogleSignIn::DesktopGoogleSignIn(
    std::string issuerBaseUrl, std::string appRedirect, IGoogleAccountStore& accounts, IWebViewFactory* webViews)
    : _issuer(std::move(issuerBaseUrl))
    , _appRedirect(std::move(appRedirect))
    , _accounts(accounts)
    , _webViews(webViews)
{
    // The paths added later begin with a slash, so "realm/dev//" is cut to "realm/dev" and gives
    // "realm/dev/signin". A base made only of slashes ends up empty, which counts as not
    // configured.
    while (!_issuer.empty() && _issuer.back() == '/')
        _issuer.pop_back();
}

DesktopGoogleSignIn::~DesktopGoogleSignIn() = default;

GoogleSignInUser DesktopGoogleSignIn::UserFromIdToken(std::string idToken)
{
    GoogleSignInUser user;
    auto const first = idToken.find('.');
    // If there is no first dot, npos is passed on as the start and the search finds nothing.
    auto const second = idToken.find('.', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        throw GoogleSignInException(GoogleSignInStatusCode::InternalError, "the issuer's ID token is malformed");
    try {
        auto const payload = Crypto::Base64UrlDecode(std::string_view(idToken).substr(first + 1, second - first - 1));
        auto const claims = nlohmann::json::parse(payload.begin(), payload.end());
        // A missing claim becomes an empty string. A payload that is not an object, or a claim of
        // another type, makes value() throw and ends as InternalError below.
        user.UserId = claims.value("sub", "");
        user.Email = claims.value("email", "");
        // Falls back to the e-mail, so Email has to be filled in first.
        user.DisplayName = claims.value("name", user.Email);
    } catch (std::exception const& error) {
        throw GoogleSignInException(
            GoogleSignInStatusCode::InternalError, std::string("the issuer's ID token is unreadable: ") + error.what());
    }
    // Moved last, since the decoding above reads idToken through a view.
    user.IdToken = std::move(idToken);
    return user;
}

Async::Task<GoogleSignInUser> DesktopGoogleSignIn::SignIn()
{
    if (_issuer.empty())
        throw NotConfigured();
    if (!_webViews)
        throw GoogleSignInException(GoogleSignInStatusCode::DeveloperError, "no web view to show the sign-in page in");
    // Ties the answer to this attempt: the redirect must bring the same value back.
    auto const state = Crypto::Base64UrlEncode(Crypto::RandomBytes(16));
    auto const redirect = _appRedirect + "/google";
    auto wait = std::make_shared<PageWait>();
    // Records the first arrival at the redirect and tells whether this call did so. It holds the
    // wait by shared pointer, so a late callback still finds valid state after the coroutine is
    // gone.
    auto reached = [wait, redirect](std::string const& url) {
        if (url.rfind(redirect, 0) != 0 || wait->redirect || wait->error)
            return false;
        wait->redirect = url;
        wait->Finish();
        return true;
    };
    WebViewCallbacks callbacks;
    callbacks.pageLoaded = [reached](std::string const& url) { reached(url); };
    // An error on the redirect address itself is the expected answer, since a web view may be
    // unable to load the app's own address. Only errors on other pages, before an outcome is
    // known, fail the sign-in.
    callbacks.pageError = [reached, wait](std::string const& url, std::string const& error) {
        if (!reached(url) && !wait->redirect && !wait->error) {
            wait->error = error.empty() ? "the page " + url + " could not be loaded" : error;
            wait->Finish();
        }
    };
    auto view = _webViews->Create({}, std::move(callbacks));
    // Cleared before the page loads, so that a session from an earlier sign-in is not picked up.
    view->ClearCookies();
    view->SetVisibility(true);
    view->LoadUrl(_issuer + "/signin?redirect_uri=" + redirect + "&state=" + state);
    PageWait::Awaiter page(wait); // awaited by name: this compiler mishandles awaiter temporaries
    co_await page;
    // Closes the page before the outcome is examined, so it is gone on the failing paths too. The
    // answer stays in wait.
    view.reset();
    if (wait->error)
        throw GoogleSignInException(GoogleSignInStatusCode::NetworkError, *wait->error);
    // The coroutine continues only once redirect or error is set, so with no error the redirect is
    // present. A missing state is an empty optional, which differs from the expected string and is
    // refused as well.
    auto const& url = *wait->redirect;
    // Not Error for these two: the sign-in service takes that status for a closed chooser and
    // tells the player nothing.
    if (QueryValue(url, "state") != state)
        throw GoogleSignInException(GoogleSignInStatusCode::InternalError, "the sign-in answer belongs to another attempt");
    if (QueryValue(url, "error"))
        throw GoogleSignInException(GoogleSignInStatusCode::Canceled, "the player canceled the sign-in");
    auto idToken = QueryValue(url, "id_token");
    auto account = QueryValue(url, "account");
    if (!idToken || idToken->empty() || !account || account->empty())
        throw GoogleSignInException(GoogleSignInStatusCode::InternalError, "the sign-in answer carries no token");
    _accounts.Save(*account);
    co_return UserFromIdToken(std::move(*idToken));
}

Async::Task<GoogleSignInUser> DesktopGoogleSignIn::SignInSilently()
{
    if (_issuer.empty())
        throw NotConfigured();
    auto account = _accounts.Load();
    if (!account)
        throw GoogleSignInException(GoogleSignInStatusCode::InvalidAccount, "no remembered account");
    Net::HttpClient client;
    auto address = _issuer + "/silent";
    std::optional<Net::HttpContent> form = Net::HttpContent::FromForm({ { "account", *account } });
    Net::HttpResponseMessage response;
    // Only a failed request is translated here; an HTTP error status arrives as a normal response
    // and is judged below.
    try {
        response = co_await client.PostAsync(std::move(address), std::move(form));
    } catch (Net::HttpRequestException const& error) {
        throw GoogleSignInException(GoogleSignInStatusCode::NetworkError, error.what());
    }
    // These statuses mean the account itself was refused, so it is forgotten. After a network
    // failure or a 500 it stays stored for a later attempt.
    if (response.StatusCode == 400 || response.StatusCode == 401) {
        _accounts.Clear();
        throw GoogleSignInException(GoogleSignInStatusCode::InvalidAccount, "the remembered account was refused");
    }
    if (response.StatusCode != 200)
        throw GoogleSignInException(GoogleSignInStatusCode::InternalError, "the issuer answered " + std::to_string(response.StatusCode));
    // An unreadable body and a missing field both leave this empty, so the one check below covers
    // them.
    std::string idToken;
    try {
        idToken = nlohmann::json::parse(response.Content.ReadAsString()).value("id_token", "");
    } catch (std::exception const&) {
    }
    if (idToken.empty())
        throw GoogleSignInException(GoogleSignInStatusCode::InternalError, "the issuer's answer carries no ID token");
    co_return UserFromIdToken(std::move(idToken));
}

// Forgets the account locally; the issuer is not told.
void DesktopGoogleSignIn::SignOut()
{
    _accounts.Clear();
}

void DesktopGoogleSignIn::Disconnect()
{
    _accounts.Clear();
}

} // namespace Platform::Services
