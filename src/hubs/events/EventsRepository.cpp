// EventsRepository: the connect-and-subscribe sequence and the three typed subscriptions.
#include "hubs/events/EventsRepository.h"

#include "core/PlayerPrefsKey.h"
#include "hubs/events/AccountListSumChangeModel.h"
#include "hubs/events/MaintenanceModelReader.h"

namespace Data::Repositories {

using Platform::Net::MsgpackValue;

namespace {

Platform::Async::Task<void> SubscribeAfter(Platform::Async::Task<void> connecting, SignalRHub::IEventsHub& hub)
{
    co_await std::move(connecting);
    auto subscribing = hub.Invoke("SubscribeToUserAccounts", std::nullopt);
    co_await std::move(subscribing);
}

} // namespace

Platform::Async::Task<void> EventsRepository::ConnectAndSubscribe()
{
    auto const token = _playerPrefs.GetString(PlayerPrefsKey::AccessToken);
    auto connecting = _eventsHub.Connect(token);
    // The server forgets the subscription with the link: a connection that came back by itself
    // keeps its handlers but must ask again. A failure is logged; the next reconnection asks anew.
    _eventsHub.OnReconnected(_tasks.Bind([this] { _tasks.Spawn(_eventsHub.Invoke("SubscribeToUserAccounts", std::nullopt)); }));
    return SubscribeAfter(std::move(connecting), _eventsHub);
}

void EventsRepository::CloseConnection()
{
    _eventsHub.CloseConnection();
}

void EventsRepository::OnAccountListSumChanged(std::function<void(std::vector<Models::EventsHub::AccountSumChangeModel> const&)> handler)
{
    _eventsHub.On("AccountListSumChanged", [handler = std::move(handler)](MsgpackValue const& data) {
        Models::EventsHub::AccountListSumChangeModel const model(data);
        handler(model.Changes);
    });
}

void EventsRepository::OnExpeditionTickProcessed(std::function<void(Models::EventsHub::ExpeditionTickProcessedModel const&)> handler)
{
    _eventsHub.On("ExpeditionTickProcessed",
        [handler = std::move(handler)](MsgpackValue const& data) { handler(Models::EventsHub::ExpeditionTickProcessedModel(data)); });
}

void EventsRepository::MaintenanceChanged(std::function<void(std::optional<Models::EventsHub::MaintenanceModel> const&)> handler)
{
    // The server announces the end or the cancellation of a maintenance with nil: no model.
    _eventsHub.On("MaintenanceChanged", [handler = std::move(handler)](MsgpackValue const& data) {
        if (data.IsNil())
            handler(std::nullopt);
        else
            handler(Models::EventsHub::MaintenanceModelReader::Read(data));
    });
}

} // namespace Data::Repositories
