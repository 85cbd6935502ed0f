// RealmEvents: listener registry and delivery.
#include "realm/events/RealmEvents.h"

#include <algorithm>

namespace Realm::Events {

// Keeps a list of listeners and passes each published event to them in the order they subscribed.
// A Subscription handle removes its listener when reset or destroyed, and holds a plain pointer to
// its RealmEvents, which must outlive it. One mutex guards the list and the id counter.
RealmEvents::Subscription::~Subscription()
{
    Reset();
}

void RealmEvents::Subscription::Reset()
{
    if (_owner)
        _owner->Unsubscribe(_id);
    // Clearing the owner makes a second Reset, or the destructor after it, do nothing.
    _owner = nullptr;
}

RealmEvents::Subscription RealmEvents::Subscribe(IRealmEventListener& listener)
{
    std::lock_guard lock(_mutex);
    std::uint64_t id = _nextId++;
    _listeners.emplace_back(id, &listener);
    return Subscription(this, id);
}

void RealmEvents::Unsubscribe(std::uint64_t id)
{
    std::lock_guard lock(_mutex);
    std::erase_if(_listeners, [id](auto const& entry) { return entry.first == id; });
}

void RealmEvents::Publish(RealmEvent const& event)
{
    // The list is copied under the lock and called after its release, because a callback that
    // subscribes or unsubscribes would otherwise deadlock on the mutex.
    std::vector<IRealmEventListener*> listeners;
    {
        std::lock_guard lock(_mutex);
        for (auto const& entry : _listeners)
            listeners.push_back(entry.second);
    }
    for (auto* listener : listeners) {
        if (auto const* balance = std::get_if<BalanceChanged>(&event))
            listener->OnBalanceChanged(*balance);
        else
            listener->OnMaintenanceChanged(std::get<MaintenanceChanged>(event));
    }
}

} // namespace Realm::Events
