// IPveSessionRepository: a PVE battle session over REST and the battle hub.
#pragma once

#include "hubs/pve/AbortConnectionMessage.h"
#include "hubs/pve/FieldIndex.h"
#include "hubs/pve/HeroStepRequest.h"
#include "hubs/pve/InitPveMessage.h"
#include "hubs/pve/StepResponseMessage.h"
#include "hubs/session/PveSessionModel.h"
#include "hubs/session/StartPveResponse.h"
#include "platform/async/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Data::Repositories {

class IPveSessionRepository {
public:
    virtual ~IPveSessionRepository() = default;

    // Creates the session, then connects the battle hub with its token; returns once connected.
    virtual Platform::Async::Task<Models::StartPveResponse> Start(Guid teamId, std::string difficulty, double energySum) = 0;
    virtual Platform::Async::Task<Models::PveSessionModel> Find(Guid sessionId) = 0;
    // Sent at the call; the task waits for the server's completion.
    virtual Platform::Async::Task<void> MakeStep(std::int32_t enemy, Models::PveHub::FieldIndex item,
        std::vector<Models::PveHub::FieldIndex> path, std::vector<Models::PveHub::HeroStepRequest> heroes)
        = 0;
    virtual void CloseConnection() = 0;
    virtual Platform::Async::Task<void> ForceReconnect() = 0;

    // On the current connection; after ForceReconnect the caller subscribes again.
    virtual void OnInit(std::function<void(Models::PveHub::InitPveMessage const&)> handler) = 0;
    virtual void OnStep(std::function<void(Models::PveHub::StepResponseMessage const&)> handler) = 0;
    virtual void OnAbortConnection(std::function<void(Models::PveHub::AbortConnectionMessage const&)> handler) = 0;
    // Each replaces the handler set before.
    virtual void OnCloseConnection(std::function<void()> handler) = 0;
    virtual void OnReconnecting(std::function<void()> handler) = 0;
    virtual void OnReconnected(std::function<void()> handler) = 0;
};

} // namespace Data::Repositories
