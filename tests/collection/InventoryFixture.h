// InventoryFixture: a headless engine with a UI surface, a game state, a catalogue and a recording
// stand-in for the collection's controller, for the card and filter tests.
#pragma once

#include "collection/Dictionary.h"
#include "collection/inventory/IInventoryManager.h"
#include "collection/inventory/InventoryCard.h"
#include "collection/inventory/InventoryCardTemplate.h"
#include "collection/inventory/InventoryManagerRegistry.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/sdl/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "shell/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace InventoryTests {

using namespace Platform;

// Records what cards and filters ask of the controller.
class RecordingInventory final : public Engine::Cloneable<RecordingInventory>, public UI::IInventoryManager {
public:
    // Provides cards that work without a window: Hero() turns a HeroSample into an asset, and
    // Card() adds it to the game state, builds a card from the template and fills it in. Tap() and
    // Pointer() send events through the UI system, so a test covers the way from the pointer to
    // the card and on to the controller. The controller here is RecordingInventory, which
    // registers itself on waking and stores requests. Tests set Blocked and Receiver beforehand to
    // steer its answers, and read the other lists afterwards.
    struct Shown {
        Data::Guid Id;
        UI::InfoCardState State;
        bool operator==(Shown const&) const = default;
    };
    std::vector<Shown> ShownInfo;
    std::vector<Data::Guid> Toggled;
    // Input from the test, not a record: heroes listed here make IsBlockedCard answer true.
    std::vector<Data::Guid> Blocked;
    std::optional<Data::Guid> Receiver;
    std::vector<UI::FilterState> LastFilters;

    void ShowInfo(Data::Guid heroId, UI::InfoCardState state, UI::FadeContent*) override { ShownInfo.push_back({ heroId, state }); }
    void AddRemoveToTeam(Data::Guid heroId) override { Toggled.push_back(heroId); }
    bool IsBlockedCard(Data::Guid heroId) const override { return std::find(Blocked.begin(), Blocked.end(), heroId) != Blocked.end(); }
    std::optional<Data::Guid> SucrificeID() const override { return Receiver; }
    void SetLastFilter(UI::FilterState race) override { LastFilters.push_back(race); }

protected:
    // The result is ignored on purpose of no check: with another controller in place the
    // registration is refused and this one simply stays unregistered.
    void Awake() override { UI::InventoryManagerRegistry::Register(*this, *this); }
    // Gives the place up before the object goes, so that cards find no controller instead of a
    // destroyed one.
    void OnDestroy() override { UI::InventoryManagerRegistry::Unregister(*this); }
};

// Makes a readable id from a small number: 7 gives an id ending in 000000000007. The number must
// not be negative, since a minus sign would break the format. The leading 1 keeps hero ids apart
// from the team ids in the card tests, which begin with 0.
inline Data::Guid HeroId(int n)
{
    // A GUID takes 36 characters and the terminator one more, so 40 is enough for numbers of up to
    // 12 digits.
    char text[40];
    std::snprintf(text, sizeof text, "10000000-0000-0000-0000-%012d", n);
    return Data::Guid::Parse(text);
}

// Tests name just the fields they care about, and the rest keep these defaults. Designated
// initialisers must follow the order of declaration, so moving a field breaks the callers that
// name it.
struct HeroSample {
    int Id = 1;
    std::string Race = "human";
    std::string Rarity = "ordinary";
    std::string Ability = "shield";
    double Multiplier = 1;
    int Attack = 10;
    int Health = 50;
    int Level = 1;
    int Evo = 0;
    // Kept as text and parsed as a decimal, so a value such as 19.99 reaches the card without
    // binary rounding.
    std::string Xp = "0";
    std::optional<std::string> LockReason;
    std::string Name = "brannoch";
};

inline Data::Models::HeroAsset Hero(HeroSample const& sample)
{
    Data::Models::HeroAsset asset;
    asset.ServerData.Id = HeroId(sample.Id);
    auto& hero = asset.Attributes;
    hero.Name = sample.Name;
    hero.Race = sample.Race;
    hero.Rarity = sample.Rarity;
    hero.Ability = sample.Ability;
    hero.Multiplier = sample.Multiplier;
    hero.EvoLevel = sample.Evo;
    // The last figure is the same for all samples; the card shows it as Recovering.
    hero.Stats = { sample.Level, sample.Attack, sample.Health, 3 };
    hero.TotalExperience = Data::Decimal::Parse(sample.Xp);
    asset.LockReason = sample.LockReason;
    return asset;
}

struct InventoryFixture : ::testing::Test {
    // Members are built in the order they are declared, and later ones use earlier ones: the
    // engine needs the dispatcher, MakeCanvas() the engine, and MakeState() both the engine and
    // the dictionary. Keep that order when adding members.
    Async::MainThreadDispatcher dispatcher;
    Engine::Engine engine { dispatcher };
    Engine::HeadlessRunner runner { engine };
    Sdl::HeadlessRenderer renderer { { 540, 960 } };
    Ui::UiSystem ui { engine, renderer };
    UI::Dictionary dictionary = UI::Dictionary::WithEditorDefaults();
    Engine::GameObject& canvas = MakeCanvas();
    UI::GameState& state = MakeState();
    RecordingInventory& inventory = engine.CreateObject("Inventory").AddComponent<RecordingInventory>();

    Engine::GameObject& MakeCanvas()
    {
        auto& root = engine.CreateObject("Canvas");
        root.AddComponent<Ui::Canvas>();
        root.AddComponent<Ui::RectTransform>();
        return root;
    }

    UI::GameState& MakeState()
    {
        auto& game = engine.CreateObject("GameState").AddComponent<UI::GameState>();
        // The state points at the fixture's own dictionary, so a test that edits dictionary
        // changes what the cards look up.
        game.Dic = &dictionary;
        return game;
    }

    // A card from the template at `position` from the parent's centre, filled with the hero (which
    // joins the collection).
    UI::InventoryCard& Card(HeroSample const& sample, UI::InventoryCard::State st = UI::InventoryCard::State::Inventory,
        Engine::GameObject* parent = nullptr, Ui::Vector2 position = {})
    {
        auto asset = Hero(sample);
        // The hero joins the state before the card is filled, so lookups by the card's id can find
        // it.
        state.AddHero(asset);
        auto& object = engine.CreateObject("Card" + std::to_string(sample.Id), parent ? parent : &canvas);
        object.AddComponent<Ui::RectTransform>().Place({ 0.5f, 0.5f }, position, UI::InventoryCardTemplate::DefaultSize);
        auto& card = UI::InventoryCardTemplate::Build(engine, object);
        card.PseudoConstructor(asset.ServerData.Id, asset.Attributes, 0, st);
        return card;
    }

    void Pointer(Ui::InputKind kind, Ui::Vector2 screenPoint)
    {
        Ui::InputEvent event;
        event.Kind = kind;
        event.Position = screenPoint;
        ui.Dispatch(event);
    }
    // A press at the card's centre and a release `dx` window pixels to the right.
    void Tap(UI::InventoryCard const& card, float dx = 0)
    {
        // Runs a frame first, so that a card made just before has been through the engine when its
        // rectangle is read.
        runner.RunFrames(1);
        auto const centre = ui.CanvasToScreen(Ui::RectTransform::Of(card.GetGameObject())->WorldRect().Center());
        Pointer(Ui::InputKind::PointerDown, centre);
        // The offset is added after the conversion to screen coordinates, so dx counts window
        // pixels whatever the scale of the canvas. The move goes to the same point as the release.
        Pointer(Ui::InputKind::PointerMove, centre + Ui::Vector2 { dx, 0 });
        Pointer(Ui::InputKind::PointerUp, centre + Ui::Vector2 { dx, 0 });
    }
};

} // namespace InventoryTests
