// ExpeditionsRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/ExpeditionsRepository.h"

#include "api/models/CompleteExpeditionRequest.h"
#include "api/models/StartExpeditionRequest.h"

namespace Data::Repositories {

// Sends the expedition calls as POSTs and hands back the answers as typed models. The two listings
// pass no body, while starting and completing build a request first and move it into Post.
Platform::Async::Task<std::vector<Models::UserExpeditionModel>> ExpeditionsRepository::GetList()
{
    co_return co_await Post<std::vector<Models::UserExpeditionModel>>("/api/v1/expeditions/list");
}

Platform::Async::Task<std::vector<Models::ExpeditionDifficultyModel>> ExpeditionsRepository::GetDifficulties()
{
    co_return co_await Post<std::vector<Models::ExpeditionDifficultyModel>>("/api/v1/expeditions/list_difficulties");
}

// Both parameters are taken by value, so they live in the coroutine's frame and stay valid while
// it is suspended.
Platform::Async::Task<Guid> ExpeditionsRepository::Start(Guid teamId, std::string difficulty)
{
    // Positional: the team id comes first, then the difficulty, as StartExpeditionRequest declares
    // them. The text is moved, so difficulty must not be read afterwards.
    Models::StartExpeditionRequest request { teamId, std::move(difficulty) };
    co_return co_await Post<Guid>("/api/v1/expeditions/start", std::move(request));
}

Platform::Async::Task<Models::UserExpeditionModel> ExpeditionsRepository::Complete(Guid expeditionId)
{
    Models::CompleteExpeditionRequest request { expeditionId };
    co_return co_await Post<Models::UserExpeditionModel>("/api/v1/expeditions/complete_expedition", std::move(request));
}

} // namespace Data::Repositories
