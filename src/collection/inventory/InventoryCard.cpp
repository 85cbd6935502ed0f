// InventoryCard: filling a card from a hero, its taps, badge, grey-out and battle number.
#include "collection/inventory/InventoryCard.h"

#include "api/models/HeroModel.h"
#include "collection/CatalogueRules.h"
#include "collection/Dictionary.h"
#include "collection/HeroTraitTables.h"
#include "collection/HeroUtils.h"
#include "collection/inventory/Filter.h"
#include "collection/inventory/InventoryCardExtensions.h"
#include "collection/inventory/InventoryManagerRegistry.h"
#include "shell/GameState.h"
#include "shell/InfoManager.h"
#include "shell/Settings.h"
#include "shell/widgets/FadeContent.h"
#include "shell/widgets/SwipeContent.h"

#include <algorithm>
#include <climits>

namespace UI {

using Platform::Ui::Color;

namespace {

// Fills a hero card from a model, then answers its taps. PseudoConstructor copies the hero's
// values and picks pictures by index; an index that is absent or out of range leaves the current
// picture. A portrait not yet available is awaited through a game state subscription. Pointer down
// and click decide whether a tap took place, and St routes it to the inventory manager. ID ties
// the card to the manager, the teams and the collection, so the card must be filled before its
// taps or badge mean anything.
void ShowIndexed(
    Platform::Engine::Ref<Platform::Ui::Image> const& image, std::vector<Platform::Ui::Sprite> const& sprites, std::optional<int> index)
{
    auto* target = image.Get();
    if (!target || !index || *index < 0 || static_cast<std::size_t>(*index) >= sprites.size())
        return;
    target->Sprite = sprites[static_cast<std::size_t>(*index)];
}

std::string Translated(std::string const& phrase)
{
    return Settings::GetTranslatedPhraseIfPossible(phrase);
}

} // namespace

void InventoryCard::PseudoConstructor(Data::Guid id, Data::Models::IHeroModel const& model, std::int32_t team, State state)
{
    auto* game = GameState::Instance();
    auto const& stats = model.GetStats();
    ID = id;
    Damage = stats.Attack;
    Health = stats.Health;
    Recovering = stats.Recovery;
    Level = stats.Level;
    Multiplier = model.GetMultiplier();
    if (BorderImg)
        ShowIndexed(BorderImg, Borders, HeroTraitTables::BorderIndex(Multiplier));

    // The watch reads this field when it fires, so refilling a card that is still waiting
    // retargets the subscription it already has.
    _wantedIcon = HeroUtils::GetIconName(model);
    if (!TryShowIcon())
        WatchForIcon();

    Evolve = model.GetEvoLevel();
    Skill = model.GetAbility();
    if (!Skill.empty())
        ShowIndexed(SkillImg, Skills, HeroTraitTables::AbilityIconIndex(Skill));

    Name = game ? HeroUtils::GetTranslatedName(model.GetName(), game->HeroNames) : model.GetName();
    // Only the label takes the settings' translation; Name keeps the text from before it.
    if (auto* text = NameTxt.Get())
        text->SetText(Translated(Name));

    // The pointer form of the cast gives null for other kinds of model, and their XP then stays at
    // the default Decimal.
    auto const* rest = dynamic_cast<Data::Models::HeroModel const*>(&model);
    XP = rest ? rest->TotalExperience : Data::Decimal();
    if (auto* text = TotalXPTxt.Get(); text && game && game->Dic) {
        // Reads XP, Level and Evolve from the card, so it has to come after they are assigned
        // above.
        auto const value = CatalogueRules::FeedValue(*game->Dic, XP, Level, model.GetRarity(), Evolve);
        // Outside the catalogue's tables the value is unknown, not zero.
        text->SetText((value ? std::to_string(*value) : std::string("—")) + " XP");
    }

    Team = team;
    Rare = model.GetRarity();
    if (!Rare.empty())
        ShowIndexed(RibbonImg, Ribbones, HeroTraitTables::RibbonIndex(Rare));
    Race = model.GetRace();
    if (!Race.empty())
        ShowIndexed(FoneImg, Fones, HeroTraitTables::BackgroundIndex(Race));

    St = state;
    for (auto const& images : RI) {
        auto* target = images.Target.Get();
        if (!target)
            continue;
        // The first variant with the hero's rarity wins; later duplicates are not looked at.
        for (auto const& variant : images.Variants)
            if (variant.CheckRarity(Rare)) {
                target->Sprite = variant.GetSprite();
                break;
            }
    }
    if (auto* text = LevelTxt.Get())
        text->SetText("Lvl " + std::to_string(Level));
}

// False stands alike for no game state, an empty icon name and a portrait not found. IconName
// changes only on success, so it names the portrait actually found, while _wantedIcon names the
// one asked for.
bool InventoryCard::TryShowIcon()
{
    auto* game = GameState::Instance();
    if (!game || _wantedIcon.empty())
        return false;
    auto const sprite = game->HeroIcon(_wantedIcon);
    if (!sprite.IsSet())
        return false;
    if (auto* image = IconImg.Get())
        image->Sprite = sprite;
    IconName = _wantedIcon;
    return true;
}

void InventoryCard::WatchForIcon()
{
    auto* game = GameState::Instance();
    // One subscription per card is enough, so a second call while the token is active does
    // nothing.
    if (!game || _iconWatch.Token.Active())
        return;
    // Only the portraits' arrival changes them; a card still without its portrait looks again then.
    _iconWatch.Token = game->Subscribe([this](GameStateChange const& change) {
        // An arrival that still lacks this hero's portrait keeps the watch running; only a
        // successful look-up ends it.
        if (std::holds_alternative<HeroIconsArrived>(change) && TryShowIcon())
            _iconWatch.Token.Reset();
    });
}

// Blocked cards stop here, before any state is considered. Only the Inventory and Expedition
// states pass the invoker on; Altar and Sacrifice pass null, which leaves the manager to use the
// grid it remembers.
void InventoryCard::InternalShowInfo(FadeContent* invoker)
{
    if (IsBlocked)
        return;
    auto* manager = InventoryManagerRegistry::Instance();
    switch (St) {
    case State::Inventory:
    case State::Expedition:
        // Hiding the grid for the info card must not forget its race filter.
        if (auto* filter = GetGameObject().GetComponentInParent<Filter>())
            filter->SetLockFilter(true);
        if (manager)
            manager->ShowInfo(ID, InfoCardState::Standart, invoker);
        break;
    case State::Altar:
        if (manager)
            manager->ShowInfo(ID, InfoCardState::Altar, nullptr);
        break;
    case State::Sacrifice:
        if (manager)
            manager->ShowInfo(ID, InfoCardState::Sucrifice, nullptr);
        break;
    case State::Edit:
        if (!manager)
            break;
        // This is the manager's own rule, separate from the IsBlocked flag tested at the top: such
        // a card still reacts to the tap, but with a message instead of a team change.
        if (manager->IsBlockedCard(ID)) {
            if (auto* info = InfoManager::Instance())
                info->Info(HeroUnavailablePhrase);
        } else {
            manager->AddRemoveToTeam(ID);
        }
        break;
    case State::Evolve:
        break;
    }
}

// Touches only the flag and the portrait's tint. UseAsButton is left alone, so unblocking does not
// bring back taps that SetNotification has stopped.
void InventoryCard::Block(bool flag)
{
    IsBlocked = flag;
    if (auto* image = IconImg.Get())
        image->SetColor(flag ? Color::Bytes(124, 124, 124, 255) : Color::Bytes(255, 255, 255, 255));
}

void InventoryCard::CheckNotification()
{
    if (auto* game = GameState::Instance())
        for (auto const& team : game->TeamData) {
            // Unlocked teams are passed over: a hero listed in an unlocked team and then in a
            // locked one still gets the badge from the second.
            if (!team.LockReason)
                continue;
            for (auto const& member : team.AssetIds)
                if (member == ID) {
                    SetNotification(true, OnExpeditionPhrase);
                    return;
                }
        }
    // The empty message makes SetNotification return right after hiding the badge, so the old text
    // stays in the label and no market look-up is made.
    SetNotification(false, "");
}

void InventoryCard::SetNotification(bool activate, std::string const& message)
{
    if (auto* badge = Notification.Get())
        badge->SetActive(activate);
    if (message.empty())
        return;
    if (auto* text = NotificationTxt.Get())
        text->SetText(Translated(message));
    // Reached for every non-empty message, even when activate is false, and it searches the
    // collection each time.
    if (InventoryCardExtensions::IsCardLockedByMarket(*this))
        UseAsButton = false;
}

bool InventoryCard::IsNotificationShown() const
{
    auto* badge = Notification.Get();
    return badge && badge->ActiveSelf();
}

void InventoryCard::ShowTotalXP()
{
    if (auto* label = TotalXP.Get())
        label->SetActive(true);
}

void InventoryCard::AddDamage(std::int32_t amount)
{
    auto* text = PowerTxt.Get();
    if (!text)
        return;
    auto& object = text->GetGameObject();
    // The text object's active state tells whether a sum is running. From hidden, -30 shows -30,
    // and adding 10 then shows -20 in DamageColor; after CleanText the same 10 starts afresh and
    // shows 10 in HealColor.
    std::int64_t sum = amount;
    if (object.ActiveSelf())
        sum += _shownDamage;
    // Summing in 64 bits lets the clamp work without overflow: INT32_MAX plus 5 stays INT32_MAX.
    _shownDamage = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    object.SetActive(true);
    text->SetColor(_shownDamage <= 0 ? DamageColor : HealColor);
    text->SetText(std::to_string(_shownDamage));
}

void InventoryCard::CleanText()
{
    // _shownDamage keeps its old value; hiding the text is what makes the next AddDamage ignore
    // it.
    if (auto* text = PowerTxt.Get())
        text->GetGameObject().SetActive(false);
}

void InventoryCard::OnPointerDown(Platform::Ui::PointerEventData& data)
{
    Pos = data.ScreenPosition;
    // The card receives the press in place of the scroll, so it hands the event on for dragging to
    // start.
    if (auto* scroll = Transfer.Get())
        scroll->OnPointerDown(data);
}

void InventoryCard::OnPointerClick(Platform::Ui::PointerEventData& data)
{
    if (!UseAsButton)
        return;
    if (auto* scroll = Transfer.Get(); scroll && !scroll->IsDragging)
        scroll->OnPointerUp(data);
    // A press at (100, 100) released at (103, 104) is 5 away and opens the hero; released at (106,
    // 108) it is exactly 10 away and does not.
    if (Platform::Ui::Vector2::Distance(data.ScreenPosition, Pos) < TapDistance)
        InternalShowInfo(_invokerFadeContent.Get());
}

// Points a clone's references at its own parts. A new Ref field on the card needs a line here as
// well.
void InventoryCard::RemapReferences(Platform::Engine::CloneMap const& map)
{
    map.Remap(_invokerFadeContent);
    for (auto* image : { &IconImg, &BorderImg, &FoneImg, &RibbonImg, &SkillImg })
        map.Remap(*image);
    for (auto* text : { &LevelTxt, &NameTxt, &NotificationTxt, &TotalXPTxt, &PowerTxt })
        map.Remap(*text);
    for (auto& images : RI)
        map.Remap(images.Target);
    map.Remap(Notification);
    map.Remap(TotalXP);
    map.Remap(Transfer);
}

} // namespace UI
