// PlayerDataLoad: one WhenAll over the thirteen requests.
#include "main_menu/PlayerDataLoad.h"

#include "platform/async/WhenAll.h"

#include <chrono>

namespace Runeholm::UI::MainMenu {

// Gathers the start-up answers in one await and hands them on as a single struct. The repositories
// must outlive the task, since the parameter holds only references to them. DeviceNow supplies the
// local time to set against the server's.
Platform::Async::Task<::UI::PlayerAnswers> PlayerDataLoad::Request(PlayerRepositories r)
{
    // Results come back by position, so each name must stand at the same place as its call. A
    // failure is thrown here, before any answer is stored.
    auto [heroes, heroNames, abilities, rarities, teams, serverTime, expeditions, expeditionDifficulties, me, balance, chestBalance,
        pveDifficulties, energyMultipliers]
        = co_await Platform::Async::WhenAll(r.heroes.GetHeroAssets(), r.heroes.GetHeroNames(), r.heroes.GetAbilities(),
            r.assets.GetRarities(), r.teams.GetTeams(), r.serverTime.GetTime(), r.expeditions.GetList(), r.expeditions.GetDifficulties(),
            r.user.GetMe(), r.user.GetMyBalance(), r.user.GetMyChestBalance(), r.pve.GetDifficulties(), r.pve.GetEnergyMultipliers());
    ::UI::PlayerAnswers answers;
    answers.heroes = std::move(heroes);
    answers.heroNames = std::move(heroNames);
    answers.abilities = std::move(abilities);
    answers.rarities = std::move(rarities);
    answers.teams = std::move(teams);
    answers.serverTime = serverTime;
    answers.expeditions = std::move(expeditions);
    answers.expeditionDifficulties = std::move(expeditionDifficulties);
    answers.me = std::move(me);
    answers.balance = std::move(balance);
    answers.chestBalance = std::move(chestBalance);
    answers.pveDifficulties = std::move(pveDifficulties);
    answers.energyMultipliers = std::move(energyMultipliers);
    co_return answers;
}

double PlayerDataLoad::DeviceNow()
{
    using namespace std::chrono;
    // system_clock counts from the Unix epoch, and the double keeps the fraction: 1500 ms gives
    // 1.5.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace Runeholm::UI::MainMenu
