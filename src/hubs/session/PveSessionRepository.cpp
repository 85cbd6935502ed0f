// PveSessionRepository: the REST calls, the "Step" invocation and the six subscriptions.
#include "hubs/session/PveSessionRepository.h"

#include "hubs/pve/PlayerStepRequest.h"
#include "hubs/session/FindPveUserRequest.h"
#include "hubs/session/StartPveUserRequest.h"

namespace Data::Repositories {

using Platform::Net::HubConnection;
using Platform::Net::MsgpackValue;

// Starts or looks up a battle session over REST and runs its live part through one hub connection,
// _pveHub. Start has to post first, because Connect needs the token from the reply, and it hands
// the reply back only once the connection has been awaited. Hub events arrive as raw values, which
// the subscription lambdas turn into typed messages before calling the handler.
Platform::Async::Task<Models::StartPveResponse> PveSessionRepository::Start(Guid teamId, std::string difficulty, double energySum)
{
    Models::StartPveUserRequest request { teamId, std::move(difficulty), energySum };
    auto response = co_await Post<Models::StartPveResponse>("/api/v1/pve/start", std::move(request));
    auto connecting = _pveHub.Connect(response.Token);
    co_await std::move(connecting);
    co_return response;
}

Platform::Async::Task<Models::PveSessionModel> PveSessionRepository::Find(Guid sessionId)
{
    Models::FindPveUserRequest request { sessionId };
    co_return co_await Post<Models::PveSessionModel>("/api/v1/pve/find", std::move(request));
}

// Not a coroutine: the request is built and Invoke called before the caller gets the task, so an
// exception while building it is thrown straight at the caller.
Platform::Async::Task<void> PveSessionRepository::MakeStep(std::int32_t enemy, Models::PveHub::FieldIndex item,
    std::vector<Models::PveHub::FieldIndex> path, std::vector<Models::PveHub::HeroStepRequest> heroes)
{
    Models::PveHub::PlayerStepRequest const request(enemy, item, std::move(path), std::move(heroes));
    return _pveHub.Invoke("Step", request.ToMsgpack());
}

void PveSessionRepository::CloseConnection()
{
    _pveHub.CloseConnection();
}

Platform::Async::Task<void> PveSessionRepository::ForceReconnect()
{
    return _pveHub.ForceReconnect();
}

void PveSessionRepository::OnInit(std::function<void(Models::PveHub::InitPveMessage const&)> handler)
{
    _pveHub.On("Init", [handler = std::move(handler)](MsgpackValue const& data) { handler(Models::PveHub::InitPveMessage(data)); });
}

void PveSessionRepository::OnStep(std::function<void(Models::PveHub::StepResponseMessage const&)> handler)
{
    // The message is a temporary that lives until the handler returns, so a handler must copy what
    // it keeps. A malformed payload throws MsgpackSerializationException from the constructor, and
    // the handler is not called.
    _pveHub.On("Step", [handler = std::move(handler)](MsgpackValue const& data) { handler(Models::PveHub::StepResponseMessage(data)); });
}

void PveSessionRepository::OnAbortConnection(std::function<void(Models::PveHub::AbortConnectionMessage const&)> handler)
{
    _pveHub.On("AbortConnection",
        [handler = std::move(handler)](MsgpackValue const& data) { handler(Models::PveHub::AbortConnectionMessage(data)); });
}

void PveSessionRepository::OnCloseConnection(std::function<void()> handler)
{
    _pveHub.OnCloseConnection([handler = std::move(handler)](HubConnection&) { handler(); });
}

void PveSessionRepository::OnReconnecting(std::function<void()> handler)
{
    // The connection and the text passed with the event are dropped; the handler learns only that
    // it happened.
    _pveHub.OnReconnecting([handler = std::move(handler)](HubConnection&, std::string const&) { handler(); });
}

void PveSessionRepository::OnReconnected(std::function<void()> handler)
{
    _pveHub.OnReconnected([handler = std::move(handler)](HubConnection&) { handler(); });
}

} // namespace Data::Repositories
