// IEventsRepositoryConnectionDelegate: told when the events hub has been connected for the city.
#pragma once

namespace Data::Repositories {

// City presenters that follow balances implement it; they subscribe their own handlers when told,
// since subscriptions belong to one connection.
class IEventsRepositoryConnectionDelegate {
public:
    virtual ~IEventsRepositoryConnectionDelegate() = default;
    virtual void OnEventsRepositoryConnected() = 0;
};

} // namespace Data::Repositories
