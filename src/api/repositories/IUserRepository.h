// IUserRepository: the signed-in player's profile and balances.
#pragma once

#include "api/models/ValueTypes.h"
#include "api/models/SumModel.h"
#include "api/models/UserModel.h"
#include "platform/async/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Repositories {

// Reads the player's profile and balances and changes the nickname, all through awaitable tasks.
class IUserRepository {
public:
    virtual ~IUserRepository() = default;

    virtual Platform::Async::Task<Models::UserModel> GetMe() = 0;
    virtual Platform::Async::Task<std::vector<Models::SumModel>> GetMyBalance() = 0;
    // Unlike the balance above, this list may be missing altogether, so test it first.
    virtual Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> GetMyChestBalance() = 0;
    // Yields no value; await GetMe again for a fresh profile.
    virtual Platform::Async::Task<void> ChangeMyNickname(std::string newNickname) = 0;
};

} // namespace Data::Repositories
