// SessionHandler: attaches the player's access token to game server requests, renewing it first.
#pragma once

#include "api/IHttpResponseHandler.h"
#include "api/LocalSignOut.h"
#include "core/IPlayerPrefs.h"
#include "platform/async/TaskScope.h"
#include "platform/net/http/HttpClientHandler.h"

#include <memory>
#include <string>

namespace Platform::Async {
class MainThreadDispatcher;
}
namespace Platform::Engine {
class PlayerPrefs;
}
namespace Platform::Services {
class IAppleAuthManager;
class IGoogleSignIn;
} // namespace Platform::Services

namespace Data {

// The innermost handler of the shared client: it performs the transfer itself. A request for the
// game server's own origin (scheme, host and port of the API base address) gets "Bearer" and the
// stored access token; an expired token is renewed first through whoever issued it (the identity
// service's refresh grant, Google's silent sign-in or Apple's quick login). Requests for any other
// origin go out untouched, so the token never reaches another host.
//
// Renewals are single-flight: requests that find the same expired token while its renewal runs
// wait for that renewal and share its outcome, so a server that rotates refresh tokens sees one
// refresh grant, not one per request. The renewal belongs to this handler, not to the request
// that started it: a request whose caller gives up stops waiting, and the renewal goes on for the
// others (it ends with the handler). Main thread only; nothing here takes a lock.
class SessionHandler : public Platform::Net::HttpClientHandler {
public:
    // `appleAuthManager` is null where Sign in with Apple is not offered. `dispatcher` is the main
    // thread's queue, where requests waiting on an abandoned renewal are released.
    SessionHandler(IPlayerPrefs& playerPrefs, Runeholm::Data::IHttpResponseHandler& responseHandler,
        Platform::Services::IAppleAuthManager* appleAuthManager, Platform::Services::IGoogleSignIn& googleSignIn,
        Platform::Engine::PlayerPrefs& enginePrefs, Platform::Async::MainThreadDispatcher& dispatcher);
    ~SessionHandler() override;

    Platform::Async::Task<Platform::Net::HttpResponseMessage> SendAsync(
        Platform::Net::HttpRequestMessage request, Platform::Net::CancellationToken cancellationToken) override;

    // Signs the player out locally (LocalSignOut, the same routine as the profile's logout).
    void ClearPrefs();

private:
    struct Renewal;
    struct Outcome;
    class RenewalWaiter;

    Platform::Async::Task<void> RunRenewal(std::shared_ptr<Renewal> renewal, std::string provider);
    Platform::Async::Task<Outcome> Renew(std::string provider);
    Platform::Async::Task<Outcome> RenewWithApple();
    Platform::Async::Task<Outcome> RenewWithGoogle();
    Platform::Async::Task<Outcome> RenewWithVelmira();
    bool IsForGameServer(std::string const& uri) const;

    IPlayerPrefs& _playerPrefs;
    Runeholm::Data::IHttpResponseHandler& _responseHandler;
    Platform::Services::IAppleAuthManager* _appleAuthManager;
    Platform::Services::IGoogleSignIn& _googleSignIn;
    Platform::Async::MainThreadDispatcher& _dispatcher;
    LocalSignOut _signOut;
    std::shared_ptr<Renewal> _renewal; // the one running now, if any
    Platform::Async::TaskScope _renewals; // last: the renewals end before what they use
};

} // namespace Data
