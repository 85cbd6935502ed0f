// IdentityService: the OAuth 2.0 authorization server (PKCE) and the development Google issuer.
#pragma once

#include "platform/crypto/Bytes.h"
#include "realm/common/Clock.h"
#include "realm/http/HttpMessage.h"
#include "realm/http/UrlCodec.h"
#include "realm/identity/TokenService.h"
#include "realm/identity/UserDirectory.h"
#include "realm/storage/Database.h"

#include <chrono>
#include <optional>
#include <string>

namespace Realm::Identity {

struct IdentityOptions {
    std::string clientId = "runeholm-mobile";
    std::string redirectUri = "runeholm://oauthredirect/signin-oidc";
    std::chrono::seconds codeLifetime = std::chrono::minutes(1);
    std::chrono::seconds refreshLifetime = std::chrono::days(30);
    // The development Google issuer answers only when this is set (the client's embedded realm).
    bool devGoogle = false;
    // Signs the sign-in and registration forms' anti-forgery tokens; random when empty.
    Platform::Crypto::Bytes antiForgeryKey;
};

// Answers every path under "/identity/"; a pure function of the request and the database.
class IdentityService {
public:
    IdentityService(Storage::Database& db, TokenService const& tokens, UserDirectory& users, IClock const& clock, IdentityOptions options);

    // Nothing when the path is not the identity service's.
    std::optional<Http::HttpResponse> Handle(Http::HttpRequest const& request);

    static constexpr std::string_view Prefix = "/identity/";

private:
    struct AuthorizeRequest;

    Http::HttpResponse Authorize(Http::HttpRequest const& request);
    Http::HttpResponse Register(Http::HttpRequest const& request);
    Http::HttpResponse Token(Http::HttpRequest const& request);
    Http::HttpResponse GoogleSignIn(Http::HttpRequest const& request);
    Http::HttpResponse GoogleToken(Http::HttpRequest const& request);
    Http::HttpResponse GoogleSilent(Http::HttpRequest const& request);

    struct FormGuard;

    FormGuard GuardFor(Http::HttpRequest const& request) const;
    std::optional<std::string> CheckAuthorize(Http::HttpRequest const& request, AuthorizeRequest& out) const;
    Http::HttpResponse IssueCode(AuthorizeRequest const& authorize, std::string const& userId);
    Http::HttpResponse RedeemCode(Http::FormFields const& form);
    Http::HttpResponse Refresh(Http::FormFields const& form);
    std::string IssueRefreshToken(Storage::Transaction& tx, std::string const& familyId, std::string const& userId);
    Http::HttpResponse TokenAnswer(std::string const& userId, std::string const& refreshToken);

    Storage::Database& _db;
    TokenService const& _tokens;
    UserDirectory& _users;
    IClock const& _clock;
    IdentityOptions _options;
};

} // namespace Realm::Identity
