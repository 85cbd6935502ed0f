// PveSessionRepository: starts and finds sessions over REST and plays them over the battle hub.
#pragma once

#include "api/BaseHttpRepository.h"
#include "hubs/connection/IPveHub.h"
#include "hubs/session/IPveSessionRepository.h"

namespace Data::Repositories {

// A single instance of the "Battle" scene, like the hub it is given (which outlives it). A
// malformed hub payload throws MsgpackSerializationException inside the subscription and the
// handler is not called.
class PveSessionRepository final : public BaseHttpRepository, public IPveSessionRepository {
public:
    PveSessionRepository(
        Platform::Net::HttpClient& httpClient, Runeholm::Data::IHttpResponseHandler& responseHandler, SignalRHub::IPveHub& pveHub)
        : BaseHttpRepository(httpClient, responseHandler)
        , _pveHub(pveHub)
    {
    }

    Platform::Async::Task<Models::StartPveResponse> Start(Guid teamId, std::string difficulty, double energySum) override;
    Platform::Async::Task<Models::PveSessionModel> Find(Guid sessionId) override;
    Platform::Async::Task<void> MakeStep(std::int32_t enemy, Models::PveHub::FieldIndex item, std::vector<Models::PveHub::FieldIndex> path,
        std::vector<Models::PveHub::HeroStepRequest> heroes) override;
    void CloseConnection() override;
    Platform::Async::Task<void> ForceReconnect() override;

    void OnInit(std::function<void(Models::PveHub::InitPveMessage const&)> handler) override;
    void OnStep(std::function<void(Models::PveHub::StepResponseMessage const&)> handler) override;
    void OnAbortConnection(std::function<void(Models::PveHub::AbortConnectionMessage const&)> handler) override;
    void OnCloseConnection(std::function<void()> handler) override;
    void OnReconnecting(std::function<void()> handler) override;
    void OnReconnected(std::function<void()> handler) override;

private:
    SignalRHub::IPveHub& _pveHub;
};

} // namespace Data::Repositories
