// GameState: the newest instance wins and keeps its object across scene loads; the named changes.
#include "shell/GameState.h"

#include "collection/Dictionary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UI {

using namespace Data::Models;

namespace {
// Holds the player's data in plain fields and tells subscribers about changes. ApplyLoad fills
// most of the fields from the start-up answers; afterwards the named operations change one part
// each. They write the fields first and raise the change last, so a listener reading the state
// already sees the new values. Operations that look up an id and find no match return false or 0
// and raise nothing. Balances go through one table that maps an account and a currency code to a
// field.
Platform::Engine::Ref<GameState> instance;
} // namespace

GameState* GameState::Instance()
{
    return instance.Get();
}

void GameState::Awake()
{
    // The older holder gives way to this one, unlike a scheme where the first instance stays. The
    // check for this keeps an object from destroying itself if it is already registered.
    if (auto* old = instance.Get(); old && old != this && !old->GetGameObject().IsDestroyed())
        GetEngine().Destroy(old->GetGameObject());
    instance = this;
}

void GameState::Start()
{
    GetEngine().DontDestroyOnLoad(GetGameObject());
}

// The one table of currency codes and the fields they are kept in.
GameState::BalanceMember GameState::BalanceField(BalanceAccount account, std::string_view currency)
{
    // The account is part of the key because FUR exists in both: Main gives Fur, Chest gives
    // ChestFur. A code listed for one account only, such as GEM, yields nullptr for the other, and
    // callers must test for that before dereferencing.
    struct Row {
        BalanceAccount account;
        std::string_view code;
        BalanceMember field;
    };
    static constexpr Row table[] = {
        { BalanceAccount::Main, "FUR", &GameState::Fur },
        { BalanceAccount::Main, "GEM", &GameState::Gem },
        { BalanceAccount::Main, "ENR", &GameState::Energy },
        { BalanceAccount::Main, "ESS", &GameState::ESS },
        { BalanceAccount::Main, "UESS", &GameState::UESS },
        { BalanceAccount::Main, "RESS", &GameState::RESS },
        { BalanceAccount::Chest, "FUR", &GameState::ChestFur },
        { BalanceAccount::Chest, "PVE", &GameState::ChestPve },
    };
    for (auto const& row : table)
        if (row.account == account && row.code == currency)
            return row.field;
    return nullptr;
}

std::int32_t GameState::SecondsOffset(double serverSeconds, double deviceNow)
{
    // Truncation drops the fraction toward zero: 1000 minus 1002.5 is -2.5 and becomes -2.
    double const offset = std::trunc(serverSeconds - deviceNow);
    // Written as a negated comparison so that NaN, for which every ordered comparison is false,
    // also ends here. Converting NaN or an out-of-range double to an integer would be undefined
    // behaviour.
    if (!(offset > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (offset > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(offset);
}

// Writes the fields directly instead of calling the setters, so subscribers get a single
// LoadApplied and not one event per field. The answers are taken by value, which lets the lists be
// moved out of them. Hero icons, the pack lists and the selected energy multiplier are left as
// they were.
void GameState::ApplyLoad(PlayerAnswers answers, double deviceNow)
{
    InventoryData = std::move(answers.heroes);
    HeroNames = std::move(answers.heroNames);
    Abilities = std::move(answers.abilities);
    if (Dic)
        Dic->SetNewInfo(answers.rarities);
    TeamData = std::move(answers.teams);
    SortTeams();
    ServerTimestampSecondsOffset = SecondsOffset(static_cast<double>(answers.serverTime), deviceNow);

    // Only expeditions without a result are kept. This list must be complete before the
    // difficulties are filtered, because that filter searches it.
    JourneyData.clear();
    for (auto& expedition : answers.expeditions)
        if (!expedition.IsSuccessful.has_value())
            JourneyData.push_back(std::move(expedition));
    // A disabled difficulty stays while an unfinished expedition still runs on it.
    DifficultiesData.clear();
    for (auto& difficulty : answers.expeditionDifficulties) {
        bool const running = std::any_of(JourneyData.begin(), JourneyData.end(),
            [&](UserExpeditionModel const& journey) { return journey.Difficulty == difficulty.Name; });
        if (difficulty.Enabled || running)
            DifficultiesData.push_back(std::move(difficulty));
    }

    UserNick = answers.me.Nickname;
    UserAccounts = answers.me.Accounts;
    // A balance the answers do not name keeps what it had.
    for (auto const& sum : answers.balance)
        if (auto field = BalanceField(BalanceAccount::Main, sum.Currency))
            this->*field = sum.Sum;
    // An absent chest answer counts as an empty list, so the chest fields keep their amounts.
    for (auto const& sum : answers.chestBalance.value_or(std::vector<SumModel> {}))
        if (auto field = BalanceField(BalanceAccount::Chest, sum.Currency))
            this->*field = sum.Sum;

    PveDifficultiesData.clear();
    for (auto& difficulty : answers.pveDifficulties)
        if (difficulty.Enabled)
            PveDifficultiesData.push_back(std::move(difficulty));
    PveEnergyMultipliers.clear();
    for (auto const& multiplier : answers.energyMultipliers)
        if (multiplier.Enabled)
            PveEnergyMultipliers.push_back(multiplier);
    // Raised last, when every list and balance above is in place.
    _changes.Raise(LoadApplied {});
}

// The result says whether the code is known, not whether the amount changed: setting the amount
// already held returns true without an event.
bool GameState::SetBalance(BalanceAccount account, std::string_view currency, Data::Decimal amount)
{
    auto const field = BalanceField(account, currency);
    if (!field)
        return false;
    if (this->*field == amount)
        return true;
    this->*field = amount;
    _changes.Raise(BalanceChanged { account, std::string(currency), amount });
    return true;
}

std::optional<Data::Decimal> GameState::Balance(BalanceAccount account, std::string_view currency) const
{
    if (auto const field = BalanceField(account, currency))
        return this->*field;
    return std::nullopt;
}

void GameState::SetHeroes(std::vector<HeroAsset> heroes)
{
    InventoryData = std::move(heroes);
    _changes.Raise(HeroesChanged { ListChange::All, {} });
}

void GameState::AddHero(HeroAsset hero)
{
    // The id is copied first, since the hero is moved into the list before the event is built.
    auto const id = hero.ServerData.Id;
    InventoryData.push_back(std::move(hero));
    _changes.Raise(HeroesChanged { ListChange::Added, { id } });
}

bool GameState::ReplaceHero(HeroAsset hero)
{
    // The new value takes over the old one's position, so the order of the list does not change.
    auto found = std::find_if(
        InventoryData.begin(), InventoryData.end(), [&](HeroAsset const& held) { return held.ServerData.Id == hero.ServerData.Id; });
    if (found == InventoryData.end())
        return false;
    auto const id = hero.ServerData.Id;
    *found = std::move(hero);
    _changes.Raise(HeroesChanged { ListChange::Replaced, { id } });
    return true;
}

std::size_t GameState::RemoveHeroes(std::vector<Data::Guid> const& heroIds)
{
    std::vector<Data::Guid> removed;
    // The predicate also collects the ids it erases, so ids asked for but not held never reach the
    // event, and an id given twice is reported once per held hero.
    std::erase_if(InventoryData, [&](HeroAsset const& held) {
        if (std::find(heroIds.begin(), heroIds.end(), held.ServerData.Id) == heroIds.end())
            return false;
        removed.push_back(held.ServerData.Id);
        return true;
    });
    if (!removed.empty())
        _changes.Raise(HeroesChanged { ListChange::Removed, removed });
    return removed.size();
}

void GameState::SortTeams()
{
    std::stable_sort(TeamData.begin(), TeamData.end(), [](TeamModel const& a, TeamModel const& b) { return a.Name < b.Name; });
}

void GameState::SetTeams(std::vector<TeamModel> teams)
{
    TeamData = std::move(teams);
    SortTeams();
    _changes.Raise(TeamsChanged { ListChange::All, {} });
}

bool GameState::SetTeam(TeamModel team)
{
    auto found = std::find_if(TeamData.begin(), TeamData.end(), [&](TeamModel const& held) { return held.TeamId == team.TeamId; });
    if (found == TeamData.end())
        return false;
    // Both the id and the name comparison are needed before the move below overwrites the old team
    // and empties the new one. After sorting, found may point at a different team, so the event
    // uses the saved id.
    auto const id = team.TeamId;
    bool const renamed = found->Name != team.Name;
    *found = std::move(team);
    if (renamed)
        SortTeams();
    _changes.Raise(TeamsChanged { ListChange::Replaced, id });
    return true;
}

bool GameState::LockTeam(Data::Guid teamId, std::string reason)
{
    auto found = std::find_if(TeamData.begin(), TeamData.end(), [&](TeamModel const& held) { return held.TeamId == teamId; });
    // A team that is already locked keeps its first reason.
    if (found == TeamData.end() || found->LockReason.has_value())
        return false;
    found->LockReason = std::move(reason);
    _changes.Raise(TeamLockChanged { teamId, true });
    return true;
}

bool GameState::UnlockTeam(Data::Guid teamId)
{
    auto found = std::find_if(TeamData.begin(), TeamData.end(), [&](TeamModel const& held) { return held.TeamId == teamId; });
    if (found == TeamData.end() || !found->LockReason.has_value())
        return false;
    found->LockReason.reset();
    _changes.Raise(TeamLockChanged { teamId, false });
    return true;
}

void GameState::AddExpedition(UserExpeditionModel expedition)
{
    auto const id = expedition.ExpeditionId;
    JourneyData.push_back(std::move(expedition));
    _changes.Raise(ExpeditionsChanged { ListChange::Added, id });
}

bool GameState::RemoveExpedition(Data::Guid expeditionId)
{
    // Erases every entry with this id, yet raises one event.
    auto const removed = std::erase_if(JourneyData, [&](UserExpeditionModel const& held) { return held.ExpeditionId == expeditionId; });
    if (removed == 0)
        return false;
    _changes.Raise(ExpeditionsChanged { ListChange::Removed, expeditionId });
    return true;
}

void GameState::SetNickname(std::string nickname)
{
    if (nickname == UserNick)
        return;
    UserNick = std::move(nickname);
    // Reads UserNick because the parameter has been moved from.
    _changes.Raise(NicknameChanged { UserNick });
}

void GameState::SetHeroIcons(std::vector<Platform::Ui::Sprite> icons)
{
    HeroIcons = std::move(icons);
    _heroIconsByName.clear();
    // emplace keeps the first sprite of a name; a later duplicate stays in HeroIcons and in the
    // count but is not found by name. The index must be rebuilt with the list, or HeroIcon would
    // return sprites of the old set.
    for (auto icon : HeroIcons)
        _heroIconsByName.emplace(icon.Name(), icon);
    _changes.Raise(HeroIconsArrived { HeroIcons.size() });
}

Platform::Ui::Sprite GameState::HeroIcon(std::string_view iconName) const
{
    auto found = _heroIconsByName.find(iconName);
    return found == _heroIconsByName.end() ? Platform::Ui::Sprite() : found->second;
}

void GameState::SetServerOffset(std::int32_t seconds)
{
    // An unchanged offset raises nothing, so repeated calls with the same value do not trigger
    // redraws.
    if (seconds == ServerTimestampSecondsOffset)
        return;
    ServerTimestampSecondsOffset = seconds;
    _changes.Raise(ServerOffsetChanged { seconds });
}

} // namespace UI
