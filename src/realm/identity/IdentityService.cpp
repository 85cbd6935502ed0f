// IdentityService: authorize, register and token endpoints; development Google sign-in.
#include "realm/identity/IdentityService.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Random.h"
#include "realm/common/Ids.h"
#include "realm/http/UrlCodec.h"
#include "realm/identity/HtmlPage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Realm::Identity {

using Http::FormFields;
using Http::HttpRequest;
using Http::HttpResponse;
using Http::UrlCodec;
using namespace Platform::Crypto;

// Answers the sign-in endpoints under one path prefix. An authorize request is checked, the user
// signs in or registers through a form, and a redirect carries a short-lived code to the app. The
// app trades that code and its PKCE verifier for an access token and the first refresh token of a
// new family. Each refresh replaces the refresh token, and presenting a spent code or token again
// revokes the family. Progress between these steps is kept in the database and in the addresses,
// not in this object. A development Google sign-in issues its own tokens beside this path.
struct IdentityService::AuthorizeRequest {
    std::string clientId;
    std::string redirectUri;
    std::string scope;
    std::string challenge;
    std::string query; // rebuilt from the checked values, safe to put into a page
};

// Double-submit anti-forgery: a random nonce in a cookie and, in the form, its HMAC under the
// realm's key. A page elsewhere can neither read the cookie nor compute the field.
struct IdentityService::FormGuard {
    std::string nonce;
    std::string token;
    bool presented = false; // the request carried this nonce in its cookie
};

namespace {

HttpResponse Html(int status, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.SetHeader("content-type", "text/html; charset=utf-8");
    // The forms carry an anti-forgery token tied to one browser's cookie, so a cached copy shown
    // to another browser would be refused on posting.
    response.SetHeader("cache-control", "no-store");
    // Keeps other pages from showing the form inside a frame.
    response.SetHeader("x-frame-options", "DENY");
    return response;
}

HttpResponse Json(int status, nlohmann::json const& body)
{
    HttpResponse response;
    response.status = status;
    response.body = body.dump();
    response.SetHeader("content-type", "application/json; charset=utf-8");
    response.SetHeader("cache-control", "no-store");
    response.SetHeader("pragma", "no-cache");
    return response;
}

// The error body of OAuth 2.0: a fixed code for the client program and a description for people.
HttpResponse OAuthError(int status, std::string const& error, std::string const& description)
{
    return Json(status, { { "error", error }, { "error_description", description } });
}

HttpResponse Redirect(std::string location)
{
    HttpResponse response;
    response.status = 302;
    response.SetHeader("location", std::move(location));
    // The address itself holds a code or tokens, so the redirect must not be stored either.
    response.SetHeader("cache-control", "no-store");
    return response;
}

constexpr std::string_view AntiForgeryCookie = "rh_antiforgery";
constexpr std::string_view AntiForgeryField = "antiforgery";

// Returns the value of the first cookie with this name, or an empty string. Header names are
// compared in lower case, so the request has to hold them that way. From "a=1; rh_antiforgery=xyz"
// the second pair loses its leading space and gives "xyz".
std::string CookieValue(HttpRequest const& request, std::string_view name)
{
    for (auto const& [header, value] : request.headers) {
        if (header != "cookie")
            continue;
        std::string_view rest = value;
        while (!rest.empty()) {
            size_t end = rest.find(';');
            std::string_view pair = rest.substr(0, end);
            // Without a further ";" the rest becomes empty, which ends the loop after this pair.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            while (!pair.empty() && pair.front() == ' ')
                pair.remove_prefix(1);
            // The first "=" splits the pair, so the value may contain more of them.
            size_t equals = pair.find('=');
            if (equals != std::string_view::npos && pair.substr(0, equals) == name)
                return std::string(pair.substr(equals + 1));
        }
    }
    return {};
}

// Checks the form of a nonce, not its origin. 43 characters is the length of 32 bytes in base64url
// without padding. The accepted nonce is written back into a set-cookie header, so characters such
// as ";" or a line break must not get through. New nonces have to fit this form too, or the next
// request would not count as presenting one.
bool PlausibleNonce(std::string const& text)
{
    return text.size() == 43
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// A browser posting our own form names our own address in Origin; a form elsewhere names its
// own. Clients that send no Origin at all are left to the token.
bool SameOrigin(HttpRequest const& request)
{
    std::string const* origin = request.Header("origin");
    if (!origin)
        return true;
    std::string const* host = request.Header("host");
    size_t scheme = origin->find("://");
    if (!host || scheme == std::string::npos)
        return false; // includes the opaque origin "null"
    // What follows the scheme is host and port together, so both must equal the Host header; only
    // letter case is ignored. Browsers leave a default port out of both headers.
    std::string authority = Http::LowerCase(origin->substr(scheme + 3));
    return (origin->rfind("http://", 0) == 0 || origin->rfind("https://", 0) == 0) && authority == Http::LowerCase(*host);
}

// The cookie must hold the same nonce that the page's hidden field was computed from, so both are
// sent in one response. SameSite=Strict keeps the cookie out of requests started by other sites,
// and HttpOnly keeps it from scripts.
HttpResponse FormPage(int status, std::string body, std::string const& nonce)
{
    HttpResponse response = Html(status, std::move(body));
    response.SetHeader("set-cookie", std::string(AntiForgeryCookie) + "=" + nonce + "; Path=/identity; HttpOnly; SameSite=Strict");
    return response;
}

constexpr char const* ForgedFormMessage = "The form has expired or was sent from another page. Please try again.";

bool IsForm(HttpRequest const& request)
{
    std::string const* type = request.Header("content-type");
    // Parameters after ";" such as a charset are cut off before the comparison; with none, the
    // whole value is compared.
    return type && Http::LowerCase(type->substr(0, type->find(';'))) == "application/x-www-form-urlencoded";
}

// RFC 7636: 43 to 128 characters of the unreserved set.
bool ValidVerifier(std::string const& text)
{
    if (text.size() < 43 || text.size() > 128)
        return false;
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'))
            return false;
    return true;
}

// A SHA-256 digest is 32 bytes, which is 43 characters of base64url without padding. None of the
// accepted characters needs encoding in a query, and CheckAuthorize relies on that.
bool ValidChallenge(std::string const& text)
{
    if (text.size() != 43)
        return false;
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '-' || c == '_'))
            return false;
    return true;
}

// A missing field and an empty one look the same to the callers, which treat both as not given.
std::string FieldOr(FormFields const& fields, std::string_view name)
{
    std::string const* value = UrlCodec::Field(fields, name);
    return value ? *value : std::string();
}

// Compares whole words between single spaces: "runeholm offline_access" contains "runeholm", while
// "runeholmx" does not.
bool HasScope(std::string const& scope, std::string_view wanted)
{
    size_t start = 0;
    // An end at the string's size sets start one past it, so the loop stops after the last word.
    while (start <= scope.size()) {
        size_t end = scope.find(' ', start);
        if (end == std::string::npos)
            end = scope.size();
        if (std::string_view(scope).substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

IdentityService::IdentityService(
    Storage::Database& db, TokenService const& tokens, UserDirectory& users, IClock const& clock, IdentityOptions options)
    : _db(db)
    , _tokens(tokens)
    , _users(users)
    , _clock(clock)
    , _options(std::move(options))
{
    // A generated key lives as long as this object, so forms opened before a restart are refused
    // afterwards and have to be loaded again.
    if (_options.antiForgeryKey.empty())
        _options.antiForgeryKey = RandomBytes(32);
}

// A plausible nonce from the cookie is used again, so several open forms of one browser stay valid
// side by side. Otherwise a new nonce is made and presented stays false, which makes a post
// without the cookie fail. The token can be computed again from nonce and key, so nothing is
// stored for an open form.
IdentityService::FormGuard IdentityService::GuardFor(HttpRequest const& request) const
{
    FormGuard guard;
    guard.nonce = CookieValue(request, AntiForgeryCookie);
    guard.presented = PlausibleNonce(guard.nonce);
    if (!guard.presented)
        guard.nonce = Ids::NewSecret();
    // The fixed text in front ties the result to this use of the key.
    guard.token = Base64UrlEncode(HmacSha256(_options.antiForgeryKey, AsBytes("sign-in form\n" + guard.nonce)));
    return guard;
}

// An empty result means that the path lies outside the prefix and the request is the caller's to
// answer. Inside the prefix there is always a response, with 404 for unknown pages.
std::optional<HttpResponse> IdentityService::Handle(HttpRequest const& request)
{
    if (request.path.rfind(Prefix, 0) != 0)
        return std::nullopt;
    std::string_view rest = std::string_view(request.path).substr(Prefix.size());
    bool get = request.method == "GET" || request.method == "HEAD";
    bool post = request.method == "POST";
    // The handler is passed as a lambda, so it does not run at all when the method is refused with
    // 405.
    auto only = [&](bool allowed, auto&& handler) -> HttpResponse {
        if (!allowed)
            return OAuthError(405, "invalid_request", "method not allowed");
        return handler();
    };
    if (rest == "connect/authorize")
        return only(get || post, [&] { return Authorize(request); });
    if (rest == "account/register")
        return only(get || post, [&] { return Register(request); });
    if (rest == "connect/token")
        return only(post, [&] { return Token(request); });
    // Has to stand before the routes below: with the option off, all development paths answer like
    // a page that does not exist.
    if (rest.rfind("dev-google/", 0) == 0 && !_options.devGoogle)
        return Html(404, HtmlPage::Error("No such page."));
    if (rest == "dev-google/signin")
        return only(get || post, [&] { return GoogleSignIn(request); });
    if (rest == "dev-google/token")
        return only(post, [&] { return GoogleToken(request); });
    if (rest == "dev-google/silent")
        return only(post, [&] { return GoogleSilent(request); });
    return Html(404, HtmlPage::Error("No such page."));
}

// Returns the text for an error page, or nothing when the request is good and out is filled.
// Client and redirect address are checked first, and callers show errors on a page of their own
// instead of redirecting with them.
std::optional<std::string> IdentityService::CheckAuthorize(HttpRequest const& request, AuthorizeRequest& out) const
{
    auto query = UrlCodec::ParseForm(request.query);
    if (!query)
        return "The request address is malformed.";
    out.clientId = FieldOr(*query, "client_id");
    out.redirectUri = FieldOr(*query, "redirect_uri");
    if (out.clientId != _options.clientId)
        return "Unknown client.";
    // The whole address must match the configured one; another path, port or added query is
    // refused.
    if (out.redirectUri != _options.redirectUri)
        return "The redirect address is not registered for this client.";
    if (FieldOr(*query, "response_type") != "code")
        return "Only the authorization code flow (response_type=code) is supported.";
    out.scope = FieldOr(*query, "scope");
    if (!HasScope(out.scope, "runeholm"))
        return "The scope must include \"runeholm\".";
    std::string method = FieldOr(*query, "code_challenge_method");
    if (method != "S256")
        return "PKCE with code_challenge_method=S256 is required.";
    out.challenge = FieldOr(*query, "code_challenge");
    if (!ValidChallenge(out.challenge))
        return "The code challenge must be 43 characters of base64url.";
    // Only checked values go into the query that the pages link to. The challenge is added without
    // encoding because ValidChallenge has limited its characters.
    out.query = "client_id=" + UrlCodec::Encode(out.clientId) + "&redirect_uri=" + UrlCodec::Encode(out.redirectUri)
        + "&response_type=code&scope=" + UrlCodec::Encode(out.scope) + "&code_challenge=" + out.challenge
        + "&code_challenge_method=S256&response_method=query";
    return std::nullopt;
}

// The form posts to an address with the full authorize query, so the post goes through
// CheckAuthorize again and nothing has to be remembered between showing the page and receiving it.
HttpResponse IdentityService::Authorize(HttpRequest const& request)
{
    AuthorizeRequest authorize;
    if (auto error = CheckAuthorize(request, authorize))
        return Html(400, HtmlPage::Error(*error));
    // Escaped here because HtmlPage inserts actions and links unchanged.
    std::string action = HtmlPage::Escape("/identity/connect/authorize?" + authorize.query);
    std::string registerLink = HtmlPage::Escape("/identity/account/register?" + authorize.query);
    FormGuard guard = GuardFor(request);
    auto page = [&](int status, std::string const& username, std::string const& error) {
        return FormPage(status, HtmlPage::SignIn(action, registerLink, guard.token, username, error), guard.nonce);
    };
    if (request.method != "POST")
        return page(200, "", "");

    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return page(400, "", "The form could not be read.");
    std::string username = FieldOr(*form, "username");
    // Tested before the password, so a post from elsewhere never reaches CheckPassword. The
    // comparison takes constant time so that its duration does not tell how much of the token
    // matched.
    if (!guard.presented || !ConstantTimeEquals(AsBytes(FieldOr(*form, AntiForgeryField)), AsBytes(guard.token)) || !SameOrigin(request))
        return page(403, username, ForgedFormMessage);
    std::string password = FieldOr(*form, "password");
    SignInResult result = _users.CheckPassword(_db, request.remoteAddress, username, password);
    // Needs its own test before the general one, which would otherwise report a throttled attempt
    // as a wrong password.
    if (result.outcome == SignInOutcome::Throttled)
        return page(429, username, "Too many failed attempts. Try again in " + std::to_string(result.retryAfter.count()) + " seconds.");
    // One message for every other failure, so the page does not tell whether the user name exists.
    if (result.outcome != SignInOutcome::Success)
        return page(401, username, "Wrong user name or password.");
    return IssueCode(authorize, result.userId);
}

// Follows the same steps as Authorize up to the form check, then creates the user and signs them
// in at once by issuing a code, without a second form.
HttpResponse IdentityService::Register(HttpRequest const& request)
{
    AuthorizeRequest authorize;
    if (auto error = CheckAuthorize(request, authorize))
        return Html(400, HtmlPage::Error(*error));
    std::string action = HtmlPage::Escape("/identity/account/register?" + authorize.query);
    std::string signInLink = HtmlPage::Escape("/identity/connect/authorize?" + authorize.query);
    FormGuard guard = GuardFor(request);
    auto page = [&](int status, std::string const& username, std::string const& error) {
        return FormPage(status, HtmlPage::Register(action, signInLink, guard.token, username, error), guard.nonce);
    };
    if (request.method != "POST")
        return page(200, "", "");
    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return page(400, "", "The form could not be read.");
    std::string username = FieldOr(*form, "username");
    if (!guard.presented || !ConstantTimeEquals(AsBytes(FieldOr(*form, AntiForgeryField)), AsBytes(guard.token)) || !SameOrigin(request))
        return page(403, username, ForgedFormMessage);
    try {
        std::string userId = _db.Write(
            [&](Storage::Transaction& tx) { return _users.CreateUser(tx, username, FieldOr(*form, "password"), FieldOr(*form, "email")); });
        return IssueCode(authorize, userId);
    } catch (UserError const& e) {
        // The message of a UserError is shown to the visitor, with the user name filled in again.
        return page(400, username, e.what());
    }
}

// Only the hash is stored; the code itself leaves in the redirect and cannot be read back. The
// query is started with "?", so the configured redirect address must have none of its own. With a
// lifetime of 60, a code issued at second 1000 is good through 1059 and refused from 1060 on.
HttpResponse IdentityService::IssueCode(AuthorizeRequest const& authorize, std::string const& userId)
{
    std::string code = Ids::NewSecret();
    _db.Write([&](Storage::Transaction& tx) {
        tx.Execute("INSERT INTO authorization_codes (code_hash, user_id, client_id, redirect_uri, code_challenge, scope, expires_utc) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
            Ids::HashSecret(code), userId, authorize.clientId, authorize.redirectUri, authorize.challenge, authorize.scope,
            _clock.NowSeconds() + _options.codeLifetime.count());
    });
    // The client reads the code up to the next "&", so further parameters always follow it.
    return Redirect(authorize.redirectUri + "?code=" + code + "&scope=" + UrlCodec::Encode(authorize.scope)
        + "&session_state=" + Ids::NewSecret().substr(0, 22));
}

HttpResponse IdentityService::Token(HttpRequest const& request)
{
    if (!IsForm(request))
        return OAuthError(400, "invalid_request", "the body must be application/x-www-form-urlencoded");
    auto form = UrlCodec::ParseForm(request.body);
    if (!form)
        return OAuthError(400, "invalid_request", "the form could not be read");
    // No client secret is asked for. For a code, the verifier shows that the caller is the one who
    // started the sign-in.
    if (FieldOr(*form, "client_id") != _options.clientId)
        return OAuthError(401, "invalid_client", "unknown client");
    std::string grant = FieldOr(*form, "grant_type");
    if (grant == "authorization_code")
        return RedeemCode(*form);
    if (grant == "refresh_token")
        return Refresh(*form);
    return OAuthError(400, "unsupported_grant_type", "grant_type must be authorization_code or refresh_token");
}

// Trades a code once. Lookup, checks, the used mark and the new refresh token share one write
// transaction. Failures come back in Outcome instead of being thrown, so the lambda ends normally
// and a revocation made on the way remains part of the write.
HttpResponse IdentityService::RedeemCode(FormFields const& form)
{
    std::string code = FieldOr(form, "code");
    std::string verifier = FieldOr(form, "code_verifier");
    std::string redirectUri = FieldOr(form, "redirect_uri");
    if (code.empty() || redirectUri.empty())
        return OAuthError(400, "invalid_request", "code and redirect_uri are required");
    if (!ValidVerifier(verifier))
        return OAuthError(400, "invalid_request", "code_verifier must be 43 to 128 unreserved characters");

    struct Outcome {
        std::string error;
        std::string userId;
        std::string refreshToken;
    };
    Outcome outcome = _db.Write([&](Storage::Transaction& tx) -> Outcome {
        std::string userId, clientId, storedRedirect, challenge, familyId;
        std::int64_t expires = 0, used = 0;
        {
            // The inner block ends the query before the statements below write; the values are
            // copied out first.
            auto rows = tx.Query("SELECT user_id, client_id, redirect_uri, code_challenge, expires_utc, used, family_id "
                                 "FROM authorization_codes WHERE code_hash = ?1",
                Ids::HashSecret(code));
            if (!rows.Next())
                return { "the authorization code is not valid" };
            userId = rows->Text(0);
            clientId = rows->Text(1);
            storedRedirect = rows->Text(2);
            challenge = rows->Text(3);
            expires = rows->Int64(4);
            used = rows->Int64(5);
            familyId = rows->OptionalText(6).value_or("");
        }
        // Stands before the expiry check, so a spent code presented late still revokes its family.
        if (used) {
            // A replayed code: whatever the first redemption issued is no longer trusted.
            if (!familyId.empty())
                tx.Execute("UPDATE token_families SET revoked = 1 WHERE id = ?1", familyId);
            return { "the authorization code has already been used" };
        }
        if (expires <= _clock.NowSeconds())
            return { "the authorization code has expired" };
        // The client has to repeat the redirect address exactly as it was when the code was
        // issued.
        if (clientId != _options.clientId || storedRedirect != redirectUri)
            return { "redirect_uri does not match the authorization request" };
        // The S256 method of PKCE: the base64url form of the verifier's SHA-256 must equal the
        // challenge stored with the code.
        std::string computed = Base64UrlEncode(Sha256(AsBytes(verifier)));
        if (!ConstantTimeEquals(AsBytes(computed), AsBytes(challenge)))
            return { "code_verifier does not match the code challenge" };
        std::string family = Ids::NewGuid();
        // The family row comes first, because the refresh token refers to it by foreign key. Its
        // id is also noted on the code, where a replay finds what to revoke.
        tx.Execute("INSERT INTO token_families (id, user_id, created_utc) VALUES (?1, ?2, ?3)", family, userId, _clock.NowSeconds());
        tx.Execute("UPDATE authorization_codes SET used = 1, family_id = ?1 WHERE code_hash = ?2", family, Ids::HashSecret(code));
        return { {}, userId, IssueRefreshToken(tx, family, userId) };
    });
    if (!outcome.error.empty())
        return OAuthError(400, "invalid_grant", outcome.error);
    return TokenAnswer(outcome.userId, outcome.refreshToken);
}

// Trades a refresh token for a new one of the same family. If token A was traded for B and A turns
// up again, the family is revoked, and B is then refused as well.
HttpResponse IdentityService::Refresh(FormFields const& form)
{
    std::string presented = FieldOr(form, "refresh_token");
    if (presented.empty())
        return OAuthError(400, "invalid_request", "refresh_token is required");
    struct Outcome {
        std::string error;
        std::string userId;
        std::string refreshToken;
    };
    Outcome outcome = _db.Write([&](Storage::Transaction& tx) -> Outcome {
        std::string familyId, userId;
        std::int64_t expires = 0, rotated = 0, revoked = 0;
        {
            auto rows = tx.Query("SELECT t.family_id, t.user_id, t.expires_utc, t.rotated, f.revoked FROM refresh_tokens t "
                                 "JOIN token_families f ON f.id = t.family_id WHERE t.token_hash = ?1",
                Ids::HashSecret(presented));
            if (!rows.Next())
                return { "the refresh token is not valid" };
            familyId = rows->Text(0);
            userId = rows->Text(1);
            expires = rows->Int64(2);
            rotated = rows->Int64(3);
            revoked = rows->Int64(4);
        }
        // The flag comes from the family, so it also stops tokens that were never used.
        if (revoked)
            return { "the refresh token has been revoked" };
        // Stands before the expiry check, so a spent token ends its family even after its own time
        // has run out.
        if (rotated) {
            // Someone holds an old token of this family: end the whole family.
            tx.Execute("UPDATE token_families SET revoked = 1 WHERE id = ?1", familyId);
            return { "the refresh token has already been used; its session is revoked" };
        }
        if (expires <= _clock.NowSeconds())
            return { "the refresh token has expired" };
        tx.Execute("UPDATE refresh_tokens SET rotated = 1 WHERE token_hash = ?1", Ids::HashSecret(presented));
        // The successor gets a full lifetime from now, so a session that refreshes in time goes
        // on.
        return { {}, userId, IssueRefreshToken(tx, familyId, userId) };
    });
    if (!outcome.error.empty())
        return OAuthError(400, "invalid_grant", outcome.error);
    return TokenAnswer(outcome.userId, outcome.refreshToken);
}

// Works in the caller's transaction, so the new token is stored together with the mark on the code
// or token it replaces. The return value is the only plain copy, since the table holds the hash.
std::string IdentityService::IssueRefreshToken(Storage::Transaction& tx, std::string const& familyId, std::string const& userId)
{
    std::string token = Ids::NewSecret();
    tx.Execute("INSERT INTO refresh_tokens (token_hash, family_id, user_id, expires_utc) VALUES (?1, ?2, ?3, ?4)", Ids::HashSecret(token),
        familyId, userId, _clock.NowSeconds() + _options.refreshLifetime.count());
    return token;
}

// Called after the transaction has returned without an error. The access token is not written to
// the identity tables.
HttpResponse IdentityService::TokenAnswer(std::string const& userId, std::string const& refreshToken)
{
    IssuedToken access = _tokens.IssueAccessToken(userId);
    return Json(200,
        {
            { "access_token", access.token },
            { "token_type", "Bearer" },
            { "expires_in", access.expiresIn.count() },
            { "refresh_token", refreshToken },
            { "scope", "runeholm offline_access" },
        });
}

namespace {
struct AbsoluteAddress {
    std::string scheme;
    std::string host;
    std::string port; // empty when the address names none
};

// scheme "://" host [":" port], then a path, query or nothing. Anything unusual in the authority
// (user-info, escapes, backslashes) or a control character anywhere makes it no address at all.
std::optional<AbsoluteAddress> ParseAbsolute(std::string_view uri)
{
    // The bound 0x20 covers the space and all control characters below it. Refusing "#" means that
    // parameters added later land in the query and not in a fragment.
    if (std::any_of(uri.begin(), uri.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f || c == '\\' || c == '#'; }))
        return std::nullopt;
    size_t colon = uri.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    AbsoluteAddress address;
    address.scheme = Http::LowerCase(uri.substr(0, colon));
    if (!std::all_of(address.scheme.begin(), address.scheme.end(),
            [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;
    std::string_view rest = uri.substr(colon + 3);
    // The authority ends at the first "/" or "?"; with host localhost, port 8080 and path /cb it
    // is "localhost:8080".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?"));
    // Refusing brackets also rules out IPv6 literals, so the first ":" found below is the one
    // before the port.
    if (authority.empty() || authority.find_first_of("@%[]") != std::string_view::npos)
        return std::nullopt;
    size_t portColon = authority.find(':');
    address.host = Http::LowerCase(authority.substr(0, portColon));
    if (portColon != std::string_view::npos) {
        address.port = std::string(authority.substr(portColon + 1));
        // The order matters: at most five characters, all digits, can neither make stoi throw nor
        // overflow. "0" and "70000" then fail the range check.
        if (address.port.empty() || address.port.size() > 5
            || !std::all_of(address.port.begin(), address.port.end(), [](unsigned char c) { return std::isdigit(c); })
            || std::stoi(address.port) == 0 || std::stoi(address.port) > 65535)
            return std::nullopt;
    }
    // An authority such as ":8080" has a port but no host.
    return address.host.empty() ? std::nullopt : std::optional(address);
}

// The development issuer only sends its tokens back to the app or to a loopback page.
bool AllowedGoogleRedirect(std::string const& uri, std::string const& appRedirect)
{
    auto address = ParseAbsolute(uri);
    if (!address)
        return false;
    auto app = ParseAbsolute(appRedirect);
    // Scheme, host and port are compared as parsed parts, not as a text prefix, so a longer host
    // that merely begins alike does not match. The path may differ. If the app's address does not
    // parse, only the loopback rule is left.
    if (app && address->scheme == app->scheme && address->host == app->host && address->port == app->port)
        return true;
    return address->scheme == "http" && (address->host == "127.0.0.1" || address->host == "localhost") && !address->port.empty();
}

bool PlausibleEmail(std::string const& email)
{
    size_t at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos
        && email.find_first_of(" <>\"'&") == std::string::npos;
}
} // namespace

// Asks for an e-mail address alone and answers with tokens in the redirect. Handle lets requests
// in only when devGoogle is on.
HttpResponse IdentityService::GoogleSignIn(HttpRequest const& request)
{
    // A malformed query counts as empty; on a GET the redirect check then refuses it, because an
    // empty address does not parse.
    auto query = UrlCodec::ParseForm(request.query).value_or(FormFields {});
    if (request.method != "POST") {
        std::string redirect = FieldOr(query, "redirect_uri");
        if (!AllowedGoogleRedirect(redirect, _options.redirectUri))
            return Html(400, HtmlPage::Error("The redirect address is not allowed."));
        return Html(200, HtmlPage::GoogleSignIn("/identity/dev-google/signin", redirect, FieldOr(query, "state"), ""));
    }
    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return Html(400, HtmlPage::Error("The form could not be read."));
    std::string redirect = FieldOr(*form, "redirect_uri");
    // Checked again on the post, since the hidden field comes back from the browser and need not
    // be what the page was built with.
    if (!AllowedGoogleRedirect(redirect, _options.redirectUri))
        return Html(400, HtmlPage::Error("The redirect address is not allowed."));
    std::string email = FieldOr(*form, "email");
    if (!PlausibleEmail(email))
        return Html(
            400, HtmlPage::GoogleSignIn("/identity/dev-google/signin", redirect, FieldOr(*form, "state"), "Enter an e-mail address."));
    std::string userId = _db.Write([&](Storage::Transaction& tx) { return _users.FindOrCreateGoogleUser(tx, email); });
    IssuedToken idToken = _tokens.IssueGoogleIdToken(userId, email);
    // The id token serves this sign-in; the account token can be handed to GoogleSilent later for
    // a new id token without a form.
    std::string account = _tokens.IssueGoogleAccountToken(userId, email);
    // An allowed loopback address may already have a query, which the tokens then extend.
    char separator = redirect.find('?') == std::string::npos ? '?' : '&';
    return Redirect(
        redirect + separator + "id_token=" + idToken.token + "&account=" + account + "&state=" + UrlCodec::Encode(FieldOr(*form, "state")));
}

// Gives the same two tokens as the form does, but as JSON and without a redirect address to check.
HttpResponse IdentityService::GoogleToken(HttpRequest const& request)
{
    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return OAuthError(400, "invalid_request", "the body must be application/x-www-form-urlencoded");
    std::string email = FieldOr(*form, "email");
    if (!PlausibleEmail(email))
        return OAuthError(400, "invalid_request", "email is required");
    std::string userId = _db.Write([&](Storage::Transaction& tx) { return _users.FindOrCreateGoogleUser(tx, email); });
    IssuedToken idToken = _tokens.IssueGoogleIdToken(userId, email);
    return Json(200,
        { { "id_token", idToken.token }, { "expires_in", idToken.expiresIn.count() }, { "email", email },
            { "account", _tokens.IssueGoogleAccountToken(userId, email) } });
}

// User id and e-mail come from the verified account token, not from form fields. A missing field
// is passed on as an empty string and ends in "invalid_grant" when it does not verify. The caller
// keeps its account token, as no new one is sent.
HttpResponse IdentityService::GoogleSilent(HttpRequest const& request)
{
    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return OAuthError(400, "invalid_request", "the body must be application/x-www-form-urlencoded");
    auto account = _tokens.VerifyGoogleAccountToken(FieldOr(*form, "account"));
    if (!account)
        return OAuthError(400, "invalid_grant", "no remembered account");
    IssuedToken idToken = _tokens.IssueGoogleIdToken(account->userId, account->email);
    return Json(200, { { "id_token", idToken.token }, { "expires_in", idToken.expiresIn.count() }, { "email", account->email } });
}

} // namespace Realm::Identity
