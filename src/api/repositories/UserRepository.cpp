// UserRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/UserRepository.h"

#include "api/models/ChangeMyNicknameRequest.h"
#include "api/models/EmptyModel.h"
#include "api/models/SumsModel.h"

namespace Data::Repositories {

// Posts to the users endpoints for the profile, the two balances and a nickname change. No method
// takes a user id, and only the nickname change sends a body.
Platform::Async::Task<Models::UserModel> UserRepository::GetMe()
{
    co_return co_await Post<Models::UserModel>("/api/v1/users/get-me");
}

Platform::Async::Task<std::vector<Models::SumModel>> UserRepository::GetMyBalance()
{
    co_return co_await Post<std::vector<Models::SumModel>>("/api/v1/users/list-my-sums");
}

// Unlike GetMyBalance, the list sits inside a SumsModel and may be absent; the empty optional
// reaches the caller.
Platform::Async::Task<std::optional<std::vector<Models::SumModel>>> UserRepository::GetMyChestBalance()
{
    auto answer = co_await Post<Models::SumsModel>("/api/v1/users/list-my-chest-sums");
    co_return std::move(answer.Sums);
}

Platform::Async::Task<void> UserRepository::ChangeMyNickname(std::string newNickname)
{
    Models::ChangeMyNicknameRequest request { std::move(newNickname) };
    // The answer is awaited but dropped: success is simply that the post did not throw.
    co_await Post<Models::EmptyModel>("/api/v1/users/set-nickname", std::move(request));
}

} // namespace Data::Repositories
