// EventsHub: subscriptions and the three kinds of news.
#include "realm/hubs/EventsHub.h"

#include "realm/hubs/HubConnection.h"
#include "realm/hubs/HubError.h"
#include "realm/hubs/MsgpackArray.h"

#include <vector>

namespace Realm::Hubs {

using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;

// Keeps the subscribed connections by player id and pushes news to them. A connection enters the
// map through Invoke, not on connecting, and leaves it in OnDisconnected. Balance changes go to
// one player's connections, maintenance news and expedition ticks to all subscribers through
// Broadcast. _mutex guards the map alone: senders copy their targets under it and send after
// releasing it.
void EventsHub::OnConnected(const std::shared_ptr<HubConnection>&)
{
}

std::optional<MsgpackValue> EventsHub::Invoke(const std::shared_ptr<HubConnection>& connection, const std::string& method, const List&)
{
    if (method != "SubscribeToUserAccounts")
        throw HubError("Method does not exist.");
    std::lock_guard lock(_mutex);
    auto [first, last] = _subscribers.equal_range(connection->Principal());
    // A repeated subscription must not add a second entry, or the connection would get each push
    // twice.
    for (auto it = first; it != last; ++it)
        if (it->second == connection)
            return std::nullopt;
    _subscribers.emplace(connection->Principal(), connection);
    return std::nullopt;
}

void EventsHub::OnDisconnected(const std::shared_ptr<HubConnection>& connection)
{
    std::lock_guard lock(_mutex);
    auto [first, last] = _subscribers.equal_range(connection->Principal());
    // erase returns the next iterator, so the loop never steps from a removed entry; the player's
    // other connections stay subscribed.
    for (auto it = first; it != last;)
        it = it->second == connection ? _subscribers.erase(it) : std::next(it);
}

void EventsHub::OnBalanceChanged(const Events::BalanceChanged& event)
{
    const MsgpackValue payload = Array(Array(Array(event.accountId, event.currency, event.amount)));
    // The shared pointers keep each target alive until its Send is done, even if it is
    // unsubscribed meanwhile.
    std::vector<std::shared_ptr<HubConnection>> targets;
    {
        std::lock_guard lock(_mutex);
        auto [first, last] = _subscribers.equal_range(event.userId);
        for (auto it = first; it != last; ++it)
            targets.push_back(it->second);
    }
    for (const auto& connection : targets)
        connection->Send("AccountListSumChanged", { payload });
}

void EventsHub::OnMaintenanceChanged(const Events::MaintenanceChanged& event)
{
    // Planned and Started carry the window; any other change sends a default-constructed value in
    // its place.
    const bool planned = event.change == Events::MaintenanceChange::Planned || event.change == Events::MaintenanceChange::Started;
    Broadcast("MaintenanceChanged", planned ? Array(event.notBefore, event.notAfter, event.isStarted) : MsgpackValue());
}

void EventsHub::OnExpeditionTick(std::int64_t unixSeconds)
{
    Broadcast("ExpeditionTickProcessed", Array(unixSeconds));
}

void EventsHub::Broadcast(const std::string& target, const MsgpackValue& payload)
{
    std::vector<std::shared_ptr<HubConnection>> targets;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [user, connection] : _subscribers)
            targets.push_back(connection);
    }
    for (const auto& connection : targets)
        connection->Send(target, { payload });
}

std::size_t EventsHub::SubscriberCount() const
{
    std::lock_guard lock(_mutex);
    return _subscribers.size();
}

} // namespace Realm::Hubs
