// IPlayerProvisioner: gives a newly registered user what a player starts with (accounts, heroes, teams).
#pragma once

#include "realm/storage/Transaction.h"

#include <string>

namespace Realm::Identity {

class IPlayerProvisioner {
public:
    virtual ~IPlayerProvisioner() = default;
    // Runs inside the transaction that created the user row.
    virtual void Provision(Storage::Transaction& tx, std::string const& userId) = 0;
};

} // namespace Realm::Identity
