// TeamsRepository: paths, bodies and answers of its endpoints.
#include "api/repositories/TeamsRepository.h"

#include "api/models/UpdateTeamRequest.h"

namespace Data::Repositories {

// Lists the teams and updates one of them, each through a single awaited POST whose parsed answer
// is returned as it came.
Platform::Async::Task<std::vector<Models::TeamModel>> TeamsRepository::GetTeams()
{
    co_return co_await Post<std::vector<Models::TeamModel>>("/api/v1/teams/list");
}

// An empty optional in assetsIds is passed on as such, which is distinct from an engaged but empty
// list.
Platform::Async::Task<Models::HeroAsset> TeamsRepository::UpdateTeam(
    Guid teamId, std::string name, std::optional<std::vector<Guid>> assetsIds)
{
    Models::UpdateTeamRequest request { teamId, std::move(name), std::move(assetsIds) };
    co_return co_await Post<Models::HeroAsset>("/api/v1/teams/set", std::move(request));
}

} // namespace Data::Repositories
