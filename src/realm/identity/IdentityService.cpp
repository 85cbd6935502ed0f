// IdentityService: authorize, register and token endpoints; development Google sign-in.
#include "realm/identity/IdentityService.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/ConstantTime.h"
#include "platform/crypto/Digest.h"
#include "realm/common/Ids.h"
#include "realm/http/UrlCodec.h"
#include "realm/identity/HtmlPage.h"

#include <nlohmann/json.hpp>

namespace Realm::Identity {

using Http::FormFields;
using Http::HttpRequest;
using Http::HttpResponse;
using Http::UrlCodec;
using namespace Platform::Crypto;

struct IdentityService::AuthorizeRequest {
    std::string clientId;
    std::string redirectUri;
    std::string scope;
    std::string challenge;
    std::string query; // rebuilt from the checked values, safe to put into a page
};

namespace {

HttpResponse Html(int status, std::string body)
{
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    response.SetHeader("content-type", "text/html; charset=utf-8");
    response.SetHeader("cache-control", "no-store");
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

HttpResponse OAuthError(int status, std::string const& error, std::string const& description)
{
    return Json(status, { { "error", error }, { "error_description", description } });
}

HttpResponse Redirect(std::string location)
{
    HttpResponse response;
    response.status = 302;
    response.SetHeader("location", std::move(location));
    response.SetHeader("cache-control", "no-store");
    return response;
}

bool IsForm(HttpRequest const& request)
{
    std::string const* type = request.Header("content-type");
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

bool ValidChallenge(std::string const& text)
{
    if (text.size() != 43)
        return false;
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '-' || c == '_'))
            return false;
    return true;
}

std::string FieldOr(FormFields const& fields, std::string_view name)
{
    std::string const* value = UrlCodec::Field(fields, name);
    return value ? *value : std::string();
}

bool HasScope(std::string const& scope, std::string_view wanted)
{
    size_t start = 0;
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

IdentityService::IdentityService(Storage::Database& db, TokenService const& tokens, UserDirectory const& users, IClock const& clock,
    IdentityOptions options)
    : _db(db)
    , _tokens(tokens)
    , _users(users)
    , _clock(clock)
    , _options(std::move(options))
{
}

std::optional<HttpResponse> IdentityService::Handle(HttpRequest const& request)
{
    if (request.path.rfind(Prefix, 0) != 0)
        return std::nullopt;
    std::string_view rest = std::string_view(request.path).substr(Prefix.size());
    bool get = request.method == "GET" || request.method == "HEAD";
    bool post = request.method == "POST";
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
    if (rest == "dev-google/signin")
        return only(get || post, [&] { return GoogleSignIn(request); });
    if (rest == "dev-google/token")
        return only(post, [&] { return GoogleToken(request); });
    if (rest == "dev-google/silent")
        return only(post, [&] { return GoogleSilent(request); });
    return Html(404, HtmlPage::Error("No such page."));
}

std::optional<std::string> IdentityService::CheckAuthorize(HttpRequest const& request, AuthorizeRequest& out) const
{
    auto query = UrlCodec::ParseForm(request.query);
    if (!query)
        return "The request address is malformed.";
    out.clientId = FieldOr(*query, "client_id");
    out.redirectUri = FieldOr(*query, "redirect_uri");
    if (out.clientId != _options.clientId)
        return "Unknown client.";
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
    out.query = "client_id=" + UrlCodec::Encode(out.clientId) + "&redirect_uri=" + UrlCodec::Encode(out.redirectUri)
        + "&response_type=code&scope=" + UrlCodec::Encode(out.scope) + "&code_challenge=" + out.challenge
        + "&code_challenge_method=S256&response_method=query";
    return std::nullopt;
}

HttpResponse IdentityService::Authorize(HttpRequest const& request)
{
    AuthorizeRequest authorize;
    if (auto error = CheckAuthorize(request, authorize))
        return Html(400, HtmlPage::Error(*error));
    std::string action = HtmlPage::Escape("/identity/connect/authorize?" + authorize.query);
    std::string registerLink = HtmlPage::Escape("/identity/account/register?" + authorize.query);
    if (request.method != "POST")
        return Html(200, HtmlPage::SignIn(action, registerLink, "", ""));

    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return Html(400, HtmlPage::SignIn(action, registerLink, "", "The form could not be read."));
    std::string username = FieldOr(*form, "username");
    std::string password = FieldOr(*form, "password");
    SignInResult result = _users.CheckPassword(_db, username, password);
    if (result.outcome == SignInOutcome::Throttled)
        return Html(429, HtmlPage::SignIn(action, registerLink, username,
            "Too many failed attempts. Try again in " + std::to_string(result.retryAfter.count()) + " seconds."));
    if (result.outcome != SignInOutcome::Success)
        return Html(401, HtmlPage::SignIn(action, registerLink, username, "Wrong user name or password."));
    return IssueCode(authorize, result.userId);
}

HttpResponse IdentityService::Register(HttpRequest const& request)
{
    AuthorizeRequest authorize;
    if (auto error = CheckAuthorize(request, authorize))
        return Html(400, HtmlPage::Error(*error));
    std::string action = HtmlPage::Escape("/identity/account/register?" + authorize.query);
    std::string signInLink = HtmlPage::Escape("/identity/connect/authorize?" + authorize.query);
    if (request.method != "POST")
        return Html(200, HtmlPage::Register(action, signInLink, "", ""));
    auto form = IsForm(request) ? UrlCodec::ParseForm(request.body) : std::nullopt;
    if (!form)
        return Html(400, HtmlPage::Register(action, signInLink, "", "The form could not be read."));
    std::string username = FieldOr(*form, "username");
    try {
        std::string userId = _db.Write([&](Storage::Transaction& tx) {
            return _users.CreateUser(tx, username, FieldOr(*form, "password"), FieldOr(*form, "email"));
        });
        return IssueCode(authorize, userId);
    } catch (UserError const& e) {
        return Html(400, HtmlPage::Register(action, signInLink, username, e.what()));
    }
}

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
    if (FieldOr(*form, "client_id") != _options.clientId)
        return OAuthError(401, "invalid_client", "unknown client");
    std::string grant = FieldOr(*form, "grant_type");
    if (grant == "authorization_code")
        return RedeemCode(*form);
    if (grant == "refresh_token")
        return Refresh(*form);
    return OAuthError(400, "unsupported_grant_type", "grant_type must be authorization_code or refresh_token");
}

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
        if (used) {
            // A replayed code: whatever the first redemption issued is no longer trusted.
            if (!familyId.empty())
                tx.Execute("UPDATE token_families SET revoked = 1 WHERE id = ?1", familyId);
            return { "the authorization code has already been used" };
        }
        if (expires <= _clock.NowSeconds())
            return { "the authorization code has expired" };
        if (clientId != _options.clientId || storedRedirect != redirectUri)
            return { "redirect_uri does not match the authorization request" };
        std::string computed = Base64UrlEncode(Sha256(AsBytes(verifier)));
        if (!ConstantTimeEquals(AsBytes(computed), AsBytes(challenge)))
            return { "code_verifier does not match the code challenge" };
        std::string family = Ids::NewGuid();
        tx.Execute("INSERT INTO token_families (id, user_id, created_utc) VALUES (?1, ?2, ?3)", family, userId, _clock.NowSeconds());
        tx.Execute("UPDATE authorization_codes SET used = 1, family_id = ?1 WHERE code_hash = ?2", family, Ids::HashSecret(code));
        return { {}, userId, IssueRefreshToken(tx, family, userId) };
    });
    if (!outcome.error.empty())
        return OAuthError(400, "invalid_grant", outcome.error);
    return TokenAnswer(outcome.userId, outcome.refreshToken);
}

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
        if (revoked)
            return { "the refresh token has been revoked" };
        if (rotated) {
            // Someone holds an old token of this family: end the whole family.
            tx.Execute("UPDATE token_families SET revoked = 1 WHERE id = ?1", familyId);
            return { "the refresh token has already been used; its session is revoked" };
        }
        if (expires <= _clock.NowSeconds())
            return { "the refresh token has expired" };
        tx.Execute("UPDATE refresh_tokens SET rotated = 1 WHERE token_hash = ?1", Ids::HashSecret(presented));
        return { {}, userId, IssueRefreshToken(tx, familyId, userId) };
    });
    if (!outcome.error.empty())
        return OAuthError(400, "invalid_grant", outcome.error);
    return TokenAnswer(outcome.userId, outcome.refreshToken);
}

std::string IdentityService::IssueRefreshToken(Storage::Transaction& tx, std::string const& familyId, std::string const& userId)
{
    std::string token = Ids::NewSecret();
    tx.Execute("INSERT INTO refresh_tokens (token_hash, family_id, user_id, expires_utc) VALUES (?1, ?2, ?3, ?4)",
        Ids::HashSecret(token), familyId, userId, _clock.NowSeconds() + _options.refreshLifetime.count());
    return token;
}

HttpResponse IdentityService::TokenAnswer(std::string const& userId, std::string const& refreshToken)
{
    IssuedToken access = _tokens.IssueAccessToken(userId);
    return Json(200, {
                         { "access_token", access.token },
                         { "token_type", "Bearer" },
                         { "expires_in", access.expiresIn.count() },
                         { "refresh_token", refreshToken },
                         { "scope", "runeholm offline_access" },
                     });
}

namespace {
// The development issuer only sends its tokens back to the app or to a loopback page.
bool AllowedGoogleRedirect(std::string const& uri, std::string const& appRedirect)
{
    return uri.rfind(appRedirect, 0) == 0 || uri.rfind("http://127.0.0.1:", 0) == 0 || uri.rfind("http://localhost:", 0) == 0;
}

bool PlausibleEmail(std::string const& email)
{
    size_t at = email.find('@');
    return email.size() <= 254 && at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos
        && email.find_first_of(" <>\"'&") == std::string::npos;
}
} // namespace

HttpResponse IdentityService::GoogleSignIn(HttpRequest const& request)
{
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
    if (!AllowedGoogleRedirect(redirect, _options.redirectUri))
        return Html(400, HtmlPage::Error("The redirect address is not allowed."));
    std::string email = FieldOr(*form, "email");
    if (!PlausibleEmail(email))
        return Html(400, HtmlPage::GoogleSignIn("/identity/dev-google/signin", redirect, FieldOr(*form, "state"), "Enter an e-mail address."));
    std::string userId = _db.Write([&](Storage::Transaction& tx) { return _users.FindOrCreateGoogleUser(tx, email); });
    IssuedToken idToken = _tokens.IssueGoogleIdToken(userId, email);
    std::string account = _tokens.IssueGoogleAccountToken(userId, email);
    char separator = redirect.find('?') == std::string::npos ? '?' : '&';
    return Redirect(redirect + separator + "id_token=" + idToken.token + "&account=" + account + "&state="
        + UrlCodec::Encode(FieldOr(*form, "state")));
}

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
    return Json(200, { { "id_token", idToken.token }, { "expires_in", idToken.expiresIn.count() }, { "email", email },
                         { "account", _tokens.IssueGoogleAccountToken(userId, email) } });
}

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
