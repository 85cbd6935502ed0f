// CardGalleryPage: sample heroes in the game state, their cards in a filtered grid.
#include "app/CardGalleryPage.h"

#include "app/SharedSceneObjects.h"
#include "collection/inventory/ComparatorCardsHelper.h"
#include "collection/inventory/Filter.h"
#include "collection/inventory/InventoryCard.h"
#include "collection/inventory/InventoryCardTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "shell/GameState.h"
#include "shell/Settings.h"
#include "ui_kit/Grid.h"
#include "ui_kit/Label.h"
#include "ui_kit/Layout.h"
#include "ui_kit/Panel.h"
#include "ui_kit/TextButton.h"

namespace Runeholm::App {

using namespace Platform::Ui;
using namespace UiKit;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using ::UI::FilterState;
using ::UI::InventoryCard;

namespace {

// Shows sample hero cards without any server call, in two phases. Build lays out the canvas, the
// grid, the race buttons and the Filter, then attaches SampleHeroes; its Start later turns each
// Sample into a HeroAsset, stores it with its names in the shared GameState and only then builds
// the card. The buttons and the cards meet only in the grid, which the filter holds as CardPlace
// and SampleHeroes as Grid.
constexpr Vector2 CardSize { 240, 336 };

// One row of the sample table. The name serves as the hero's name, the card object's name and the
// Name half of the HeroNames entry, whose other half is the title.
struct Sample {
    char const* name;
    char const* title;
    char const* race;
    char const* rarity;
    char const* ability;
    double multiplier;
    int level, attack, health;
    // Kept as text so that Decimal::Parse reads it directly, with no detour through floating
    // point.
    char const* xp;
    // Null leaves the asset's LockReason as it was constructed.
    char const* lockReason;
};

Data::Models::HeroAsset Asset(Sample const& sample, int index)
{
    Data::Models::HeroAsset asset;
    // The literal lacks just the last digit of the id, so index must stay within 0 to 9: index 6
    // ends the id in 6, while 10 would make it one digit too long.
    asset.ServerData.Id = Data::Guid::Parse("c0000000-0000-0000-0000-00000000000" + std::to_string(index));
    auto& hero = asset.Attributes;
    hero.Name = sample.name;
    hero.Race = sample.race;
    hero.Rarity = sample.rarity;
    hero.Ability = sample.ability;
    hero.Multiplier = sample.multiplier;
    hero.Stats = { sample.level, sample.attack, sample.health, 2 };
    hero.TotalExperience = Data::Decimal::Parse(sample.xp);
    if (sample.lockReason)
        asset.LockReason = sample.lockReason;
    return asset;
}

// Adds one button per race to a centred row and registers each caption with the filter. The filter
// is captured by reference, so it must live as long as the buttons can be clicked.
GameObject& FilterButtons(Engine& engine, GameObject& root, ::UI::Filter& filter)
{
    auto& bar = Anchored(engine, "Races", root, Anchor::Top, { 0, -140 }, { 1040, 110 });
    auto& row = bar.AddComponent<HorizontalLayoutGroup>();
    row.Spacing = 12; // 150 + 184 + 184 + 314 + 160 and four gaps: 1040
    row.ChildAlignment = TextAnchor::MiddleCenter;
    // Phrase keys: the settings show them in the player's language; the longest race gets room.
    struct Race {
        char const* caption;
        FilterState race;
        float width;
    };
    for (auto const& race :
        { Race { "Все", FilterState::None, 150 }, Race { "human", FilterState::Human, 184 }, Race { "undead", FilterState::Undead, 184 },
            Race { "magical creatures", FilterState::Myth, 314 }, Race { "animal", FilterState::Animal, 160 } }) {
        auto& button = Anchored(engine, race.caption, bar, Anchor::Center, {}, { race.width, 110 });
        // The race is copied into the listener because the loop's Race is gone by the time a click
        // arrives.
        TextButton(engine, button, ButtonStyle::Blue, race.caption, TypeScale::Caption).OnClick.AddListener([&filter, value = race.race] {
            filter.SetFilter(value);
        });
        // Must follow TextButton: the child named "Text" is looked up and dereferenced at once,
        // with no null check.
        filter.FilterTextes.push_back({ race.race, button.Find("Text")->GetComponent<Text>() });
    }
    return bar;
}

// The game state wakes after the page is built, and cards read it as they are filled: the
// samples go in when the page starts.
class SampleHeroes final : public Platform::Engine::Cloneable<SampleHeroes> {
public:
    // Set by Build right after the component is added; while it is empty, Start leaves the page
    // without cards.
    Platform::Engine::Ref<GameObject> Grid;

protected:
    void Start() override;
};

// Fills the state and the grid, then puts single cards into their special states and sorts the
// grid last. If the game state or the grid is missing it returns before touching either.
void SampleHeroes::Start()
{
    auto* state = ::UI::GameState::Instance();
    auto* grid = Grid.Get();
    if (!state || !grid)
        return;
    // The order matters: the calls after the loop pick cards by position, so cards[3] is vorn and
    // cards[4] is kesta, the one sample with a lock reason. Inserting a row shifts them all.
    Sample const samples[] = {
        { "brannoch", "Браннох", "undead", "mythical", "dodge", 1, 12, 120, 340, "5400", nullptr },
        { "ilsa", "Ильса", "human", "legendary", "witch doctor", 1.5, 9, 90, 260, "3100", nullptr },
        { "mossback", "Мшистый", "animal", "rare", "shield", 0.5, 4, 40, 160, "800", nullptr },
        { "vorn", "Ворн", "magical creatures", "epic", "curse", 1, 7, 70, 210, "2200", nullptr },
        { "kesta", "Кеста", "human", "unusual", "unity", 1, 5, 50, 150, "900", "market" },
        { "grub", "Граб", "undead", "ordinary", "vengeance", 1, 3, 20, 90, "1234", nullptr },
        { "talon", "Коготь", "animal", "epic", "bloodsucker", 1.5, 8, 80, 230, "2600", nullptr },
        { "wisp", "Огонёк", "magical creatures", "unusual", "headache", 1, 2, 15, 70, "300", nullptr },
    };
    std::vector<InventoryCard*> cards;
    int index = 0;
    for (auto const& sample : samples) {
        auto asset = Asset(sample, index++);
        state->HeroNames.push_back({ .Name = sample.name, .Title = sample.title });
        state->InventoryData.push_back(asset);
        auto& object = GetEngine().CreateObject(sample.name, grid);
        object.AddComponent<RectTransform>().SizeDelta = CardSize;
        auto& card = ::UI::InventoryCardTemplate::Build(GetEngine(), object, CardSize);
        // The index was already raised when the asset was made, so 6 here means the sixth sample:
        // grub, cards[5], gets the Sacrifice state, and the same card shows its total XP below.
        card.PseudoConstructor(
            asset.ServerData.Id, asset.Attributes, 0, index == 6 ? InventoryCard::State::Sacrifice : InventoryCard::State::Inventory);
        cards.push_back(&card);
    }
    // A team on an expedition with the fourth hero.
    Data::Models::TeamModel away;
    away.Name = "Команда 2";
    away.AssetIds = { cards[3]->ID };
    away.LockReason = "expedition";
    // Stored before cards[3] runs CheckNotification, so the team holding that card's id is already
    // in the state when the card checks.
    state->TeamData.push_back(away);

    cards[2]->Block(true);
    cards[3]->CheckNotification();
    cards[5]->ShowTotalXP();
    cards[6]->AddDamage(-30);
    // The two amounts for talon sum to -20, while wisp gets a single 35: one battle number of each
    // sign.
    cards[6]->AddDamage(10);
    cards[7]->AddDamage(35);
    // As the filter leaves the grid of every race (which would also clear the expedition's badge,
    // a badge no collection grid shows): the marketplace's hero badged and last.
    cards[4]->SetNotification(true, ::UI::Filter::MarketplacePhrase);
    ::UI::ComparatorCardsHelper::SortChildren(*grid, ::UI::ComparatorCardsHelper::PlayerLanguage());
}

} // namespace

// Creates the game state before the page's content, so that SampleHeroes can find it through
// Instance() when it starts. The shared objects also come first, as the settings are looked up by
// tag at the end; without them the page is still built, but is not registered for translation.
void CardGalleryPage::Build(Engine& engine)
{
    SharedSceneObjects::Ensure(engine);
    SharedSceneObjects::CreateGameState(engine);
    auto& root = ScreenCanvas(engine, "Canvas");
    Backdrop(engine, root, "scene_city");
    Label(engine, Anchored(engine, "Title", root, Anchor::Top, { 0, -20 }, { 1040, 100 }), "Герои",
        { .Size = TypeScale::Title, .Ink = Palette::Gold, .Bold = true, .Wrap = false });

    auto& collection = Anchored(engine, "Collection", root, Anchor::Top, { 0, -270 }, { 1040, 760 });
    Panel(collection, PanelStyle::Framed);
    auto& grid = Stretched(engine, "Cards", collection, Insets::All(24));
    Grid(grid, CardSize, { 16, 16 }, 4);
    auto& filter = collection.AddComponent<::UI::Filter>();
    // Must be the same object that SampleHeroes fills below, or the race buttons would act on a
    // grid without the sample cards.
    filter.CardPlace = &grid;
    filter.UseLastFilter = false;
    FilterButtons(engine, root, filter);
    root.AddComponent<SampleHeroes>().Grid = &grid;

    // The settings wake after this build: they translate the page's phrase keys when they start.
    if (auto* found = engine.FindWithTag(SharedSceneObjects::SettingsTag))
        if (auto* settings = found->GetComponent<::UI::Settings>())
            settings->ForTranslate.emplace_back(&root);
}

} // namespace Runeholm::App
