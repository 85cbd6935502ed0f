// IEventsRepository: the account news of the events hub, with typed subscriptions.
#pragma once

#include "api/models/MaintenanceModel.h"
#include "hubs/events/AccountSumChangeModel.h"
#include "hubs/events/ExpeditionTickProcessedModel.h"
#include "platform/async/Task.h"

#include <functional>
#include <optional>
#include <vector>

namespace Data::Repositories {

class IEventsRepository {
public:
    virtual ~IEventsRepository() = default;

    // Connects the hub with the stored access token and asks for the account news. The token is
    // read and the connection set up before this returns; the task waits for both steps.
    virtual Platform::Async::Task<void> ConnectAndSubscribe() = 0;
    virtual void CloseConnection() = 0;
    // Each subscription adds a handler on the current connection; all handlers are called.
    virtual void OnAccountListSumChanged(std::function<void(std::vector<Models::EventsHub::AccountSumChangeModel> const&)> handler) = 0;
    virtual void OnExpeditionTickProcessed(std::function<void(Models::EventsHub::ExpeditionTickProcessedModel const&)> handler) = 0;
    // No model (a nil notice) means no maintenance is planned any more.
    virtual void MaintenanceChanged(std::function<void(std::optional<Models::EventsHub::MaintenanceModel> const&)> handler) = 0;
};

} // namespace Data::Repositories
