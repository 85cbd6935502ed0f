// PlayerDataLoad: the thirteen start-up requests, all at once, all or nothing.
#pragma once

#include "api/repositories/IAssetsRepository.h"
#include "api/repositories/IExpeditionsRepository.h"
#include "api/repositories/IHeroesRepository.h"
#include "api/repositories/IPveRepository.h"
#include "api/repositories/IServerTimeRepository.h"
#include "api/repositories/ITeamsRepository.h"
#include "api/repositories/IUserRepository.h"
#include "platform/async/Task.h"
#include "shell/PlayerAnswers.h"

namespace Runeholm::UI::MainMenu {

struct PlayerRepositories {
    ::Data::Repositories::IHeroesRepository& heroes;
    ::Data::Repositories::IAssetsRepository& assets;
    ::Data::Repositories::ITeamsRepository& teams;
    ::Data::Repositories::IServerTimeRepository& serverTime;
    ::Data::Repositories::IExpeditionsRepository& expeditions;
    ::Data::Repositories::IUserRepository& user;
    ::Data::Repositories::IPveRepository& pve;
};

class PlayerDataLoad {
public:
    // Starts the thirteen requests in their order and awaits them together. Any failure is raised
    // (the earliest request's) once all have ended, and nothing of the others is kept.
    static Platform::Async::Task<::UI::PlayerAnswers> Request(PlayerRepositories repositories);
    // The device's Unix time in seconds, with its fraction.
    static double DeviceNow();
};

} // namespace Runeholm::UI::MainMenu
