// UserRepository: the signed-in player's profile and balances over the REST pipeline.
#pragma once

#include "api/BaseHttpRepository.h"
#include "api/repositories/IUserRepository.h"

namespace Data::Repositories {

class UserRepository final : public BaseHttpRepository, public IUserRepository {
public:
    using BaseHttpRepository::BaseHttpRepository;

    Platform::Async::Task<Models::UserModel> GetMe() override;
    Platform::Async::Task<std::vector<Models::SumModel>> GetMyBalance() override;
    Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> GetMyChestBalance() override;
    Platform::Async::Task<void> ChangeMyNickname(std::string newNickname) override;
};

} // namespace Data::Repositories
