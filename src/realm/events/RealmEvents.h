// RealmEvents: what the realm's state raises after a commit (balances, maintenance), and who hears it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Realm::Events {

// A player's account balance after a committed change; amount is the decimal text ("10.25").
struct BalanceChanged {
    std::string userId;
    std::string accountId;
    std::string currency;
    std::string amount;
};

enum class MaintenanceChange { Planned, Started, Ended, Cancelled };

// Times are ticks (100 ns since 0001-01-01 UTC), as the client reads them.
struct MaintenanceChanged {
    MaintenanceChange change = MaintenanceChange::Planned;
    std::int64_t notBefore = 0;
    std::int64_t notAfter = 0;
    bool isStarted = false;
};

using RealmEvent = std::variant<BalanceChanged, MaintenanceChanged>;

class IRealmEventListener {
public:
    virtual ~IRealmEventListener() = default;
    virtual void OnBalanceChanged(BalanceChanged const& event) = 0;
    virtual void OnMaintenanceChanged(MaintenanceChanged const& event) = 0;
};

// Listeners are called on the thread that committed, after the commit, outside any transaction;
// they must be quick and must not call back into the storage on that thread's behalf for long.
// Subscribe and the returned handle's destruction are safe from any thread.
class RealmEvents {
public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : _owner(std::exchange(other._owner, nullptr))
            , _id(other._id)
        {
        }
        Subscription& operator=(Subscription&& other) noexcept
        {
            if (this != &other) {
                Reset();
                _owner = std::exchange(other._owner, nullptr);
                _id = other._id;
            }
            return *this;
        }
        ~Subscription();
        void Reset();

    private:
        friend class RealmEvents;
        Subscription(RealmEvents* owner, std::uint64_t id)
            : _owner(owner)
            , _id(id)
        {
        }
        RealmEvents* _owner = nullptr;
        std::uint64_t _id = 0;
    };

    [[nodiscard]] Subscription Subscribe(IRealmEventListener& listener);
    void Publish(RealmEvent const& event);

private:
    void Unsubscribe(std::uint64_t id);

    std::mutex _mutex;
    std::vector<std::pair<std::uint64_t, IRealmEventListener*>> _listeners;
    std::uint64_t _nextId = 1;
};

} // namespace Realm::Events
