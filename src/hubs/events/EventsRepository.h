// EventsRepository: connects the events hub for the signed-in player and decodes its payloads.
#pragma once

#include "core/IPlayerPrefs.h"
#include "hubs/connection/IEventsHub.h"
#include "hubs/events/IEventsRepository.h"
#include "platform/async/TaskScope.h"

namespace Data::Repositories {

// A single instance for the whole run, like the hub and the store it is given (they outlive it).
// A malformed payload throws MsgpackSerializationException inside the subscription, so the
// handler is not called for it.
class EventsRepository final : public IEventsRepository {
public:
    EventsRepository(SignalRHub::IEventsHub& eventsHub, IPlayerPrefs& playerPrefs)
        : _eventsHub(eventsHub)
        , _playerPrefs(playerPrefs)
    {
    }

    Platform::Async::Task<void> ConnectAndSubscribe() override;
    void CloseConnection() override;
    void OnAccountListSumChanged(std::function<void(std::vector<Models::EventsHub::AccountSumChangeModel> const&)> handler) override;
    void OnExpeditionTickProcessed(std::function<void(Models::EventsHub::ExpeditionTickProcessedModel const&)> handler) override;
    void MaintenanceChanged(std::function<void(std::optional<Models::EventsHub::MaintenanceModel> const&)> handler) override;

private:
    SignalRHub::IEventsHub& _eventsHub;
    IPlayerPrefs& _playerPrefs;
    // The subscriptions asked for again after automatic reconnections; last, so it goes first.
    Platform::Async::TaskScope _tasks;
};

} // namespace Data::Repositories
