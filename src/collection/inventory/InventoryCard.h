// InventoryCard: the small hero card of every grid, team page and result panel.
#pragma once

#include "api/models/IHeroModel.h"
#include "api/models/ValueTypes.h"
#include "collection/inventory/RarityImages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Vector2.h"
#include "shell/GameStateChanges.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UI {

class FadeContent;
class SwipeContent;

// One card object is cloned from the card template and filled by PseudoConstructor; its state
// decides what a tap does. A tap counts only when the release lies within TapDistance window
// pixels of the press, so a drag that scrolls the grid never opens a hero. A card made before the
// hero portraits arrived keeps its template picture and takes the portrait when the game state
// next tells of a change. Main thread only.
class InventoryCard final : public Platform::Engine::Cloneable<InventoryCard>,
                            public Platform::Ui::IPointerDownHandler,
                            public Platform::Ui::IPointerClickHandler {
public:
    enum class State : std::int32_t { Inventory = 0, Altar = 1, Sacrifice = 2, Edit = 3, Evolve = 4, Expedition = 5 };

    static constexpr float TapDistance = 10;
    static constexpr char const* OnExpeditionPhrase = "В походе";
    static constexpr char const* MarketplacePhrase = "Marketplace";
    static constexpr char const* HeroUnavailablePhrase = "Персонаж недоступен - находится в походе";

    Platform::Engine::Ref<FadeContent> _invokerFadeContent;
    Platform::Engine::Ref<Platform::Ui::Image> IconImg;
    Platform::Engine::Ref<Platform::Ui::Image> BorderImg;
    std::vector<Platform::Ui::Sprite> Borders;
    Platform::Engine::Ref<Platform::Ui::Image> FoneImg;
    std::vector<Platform::Ui::Sprite> Fones;
    Platform::Engine::Ref<Platform::Ui::Image> RibbonImg;
    std::vector<Platform::Ui::Sprite> Ribbones;
    Platform::Engine::Ref<Platform::Ui::Image> SkillImg;
    std::vector<Platform::Ui::Sprite> Skills;
    Platform::Engine::Ref<Platform::Ui::Text> LevelTxt;
    std::vector<RarityImages> RI;
    Platform::Engine::Ref<Platform::Ui::Text> NameTxt;
    Platform::Engine::Ref<Platform::Engine::GameObject> Notification;
    Platform::Engine::Ref<Platform::Ui::Text> NotificationTxt;
    bool UseAsButton = true;
    Platform::Engine::Ref<Platform::Engine::GameObject> TotalXP;
    Platform::Engine::Ref<Platform::Ui::Text> TotalXPTxt;
    Platform::Engine::Ref<Platform::Ui::Text> PowerTxt;
    Platform::Ui::Color DamageColor = Platform::Ui::Color::Bytes(220, 60, 50);
    Platform::Ui::Color HealColor = Platform::Ui::Color::Bytes(90, 200, 90);

    Data::Guid ID;
    std::int32_t Damage = 0;
    std::int32_t Health = 0;
    std::int32_t Recovering = 0;
    std::int32_t Level = 0;
    Data::Decimal XP;
    std::int32_t Team = 0;
    double Multiplier = 0;
    std::string Skill;
    std::string Name;
    std::string Rare;
    std::string Race;
    std::int32_t Evolve = 0;
    std::string IconName;
    bool IsBlocked = false;
    State St = State::Inventory;
    Platform::Ui::Vector2 Pos;
    Platform::Engine::Ref<SwipeContent> Transfer;

    void PseudoConstructor(Data::Guid id, Data::Models::IHeroModel const& model, std::int32_t team, State state);

    void ShowInfo() { InternalShowInfo(_invokerFadeContent.Get()); }
    void InternalShowInfo(FadeContent* invoker);
    // Grey and deaf to taps while blocked.
    void Block(bool flag);

    // "В походе" while the first locked team that lists the hero is locked; hidden otherwise.
    void CheckNotification();
    // A message on the card of a hero the marketplace holds also stops its taps, for good.
    void SetNotification(bool activate, std::string const& message);
    bool IsNotificationShown() const;

    void ShowTotalXP();
    // Adds to the shown battle number (red at zero or below, green above).
    void AddDamage(std::int32_t amount);
    void CleanText();

    void OnPointerDown(Platform::Ui::PointerEventData& data) override;
    void OnPointerClick(Platform::Ui::PointerEventData& data) override;

    void RemapReferences(Platform::Engine::CloneMap const& map) override;

private:
    bool TryShowIcon();
    void WatchForIcon();

    // A copied card starts unsubscribed: the original's subscription is the original's.
    struct IconWatch {
        IconWatch() = default;
        IconWatch(IconWatch const&) { }
        IconWatch& operator=(IconWatch const&) { return *this; }
        GameStateChanges::Subscription Token;
    };

    std::string _wantedIcon;
    std::int32_t _shownDamage = 0;
    IconWatch _iconWatch;
};

} // namespace UI
