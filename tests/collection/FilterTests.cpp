// Tests of the race filter: races, the feeding receiver, the marketplace's heroes, a change asked
// for while the grid is hidden, and the filter's round trip through the info card.
#include "InventoryFixture.h"

#include "collection/inventory/Filter.h"
#include "collection/inventory/FilterUI.h"
#include "shell/widgets/FadeContent.h"

#include <gtest/gtest.h>

using namespace InventoryTests;
using UI::Filter;
using UI::FilterState;

namespace {

// Puts a Filter over a grid of sample cards and checks which cards stay visible, in what order,
// and how the choice outlives hiding the grid. SetFilter works at once on a visible grid, but on a
// hidden one it waits until the screen is active again. Hiding the screen normally resets the race
// to None, unless a card has just opened the info card. Tests call Fill before the first SetFilter
// and then read the result back from the grid's children. The last test uses the plain inventory
// fixture to check how the filter panel closes.
struct FilterFixture : InventoryFixture {
    std::vector<Ui::Text*> labels;
    // Initialised from top to bottom: MakePlace needs the screen, and MakeFilter needs the place
    // and fills the labels, so reordering these members would use one before it exists.
    Engine::GameObject& screen = engine.CreateObject("Screen", &canvas);
    Engine::GameObject& place = MakePlace();
    Filter& filter = MakeFilter();

    Engine::GameObject& MakePlace()
    {
        screen.AddComponent<Ui::RectTransform>();
        auto& grid = engine.CreateObject("Cards", &screen);
        grid.AddComponent<Ui::RectTransform>();
        return grid;
    }

    // Labels follow the order of the race list, so index 0 is None, 2 is Undead and the last is
    // Animal; the tests rely on these positions.
    Filter& MakeFilter()
    {
        auto& made = screen.AddComponent<Filter>();
        made.CardPlace = &place;
        for (auto race : { FilterState::None, FilterState::Human, FilterState::Undead, FilterState::Myth, FilterState::Animal }) {
            auto& text = engine.CreateObject("Label", &screen).AddComponent<Ui::Text>();
            labels.push_back(&text);
            made.FilterTextes.push_back({ race, &text });
        }
        return made;
    }

    UI::InventoryCard& GridCard(HeroSample sample) { return Card(sample, UI::InventoryCard::State::Inventory, &place); }

    // Attack falls from card 1 to card 6 except for card 3, which has the highest value but is
    // locked by the market. Sorted by force alone it would lead; its badge sends it to the end.
    void Fill()
    {
        GridCard({ .Id = 1, .Race = "human", .Attack = 50 });
        GridCard({ .Id = 2, .Race = "undead", .Attack = 40 });
        GridCard({ .Id = 3, .Race = "undead", .Attack = 90, .LockReason = "market" });
        GridCard({ .Id = 4, .Race = "magical creatures", .Attack = 30 });
        GridCard({ .Id = 5, .Race = "animal", .Attack = 20, .LockReason = "team" });
        GridCard({ .Id = 6, .Race = "undead", .Attack = 10 });
    }

    // The shown cards' ids, in sibling order.
    std::vector<int> Shown() const
    {
        // Turns each visible child back into its sample number by trying the ids 1 to 9, so a
        // sample numbered higher would be left out. Each active child must carry an InventoryCard,
        // as the result of GetComponent is used unchecked.
        std::vector<int> ids;
        for (std::size_t i = 0; i < place.ChildCount(); ++i)
            if (auto& child = place.Child(i); child.ActiveSelf())
                for (int n = 1; n <= 9; ++n)
                    if (child.GetComponent<UI::InventoryCard>()->ID == HeroId(n))
                        ids.push_back(n);
        return ids;
    }

    // Finds hidden cards too, unlike Shown, and throws when no child has the id.
    UI::InventoryCard& CardOf(int n) const
    {
        for (std::size_t i = 0; i < place.ChildCount(); ++i)
            if (auto* card = place.Child(i).GetComponent<UI::InventoryCard>(); card->ID == HeroId(n))
                return *card;
        throw std::out_of_range("no such card");
    }
};

} // namespace

TEST_F(FilterFixture, ARaceShowsOnlyItsCardsAndAllRacesShowEveryCardButTheFeedingReceiver)
{
    Fill();
    filter.SetFilter(FilterState::Undead);
    // Sorted by force, the marketplace's hero last.
    EXPECT_EQ(Shown(), (std::vector<int> { 2, 6, 3 }));
    EXPECT_EQ(filter.CurrentFilter(), FilterState::Undead);
    EXPECT_EQ(labels[2]->GetColor(), filter._enabledColor);
    EXPECT_EQ(labels[0]->GetColor(), filter._disabledColor);
    // Exactly one entry: a single SetFilter reports its race to the inventory once.
    EXPECT_EQ(inventory.LastFilters, std::vector<FilterState> { FilterState::Undead });

    filter.SetFilter(FilterState::None);
    EXPECT_EQ(Shown(), (std::vector<int> { 1, 2, 4, 5, 6, 3 }));

    // Hero 4 is the only magical creature here. As the receiver it drops out of the full list, and
    // the Myth filter is left with nothing to show.
    inventory.Receiver = HeroId(4);
    filter.SetFilter(FilterState::None);
    EXPECT_EQ(Shown(), (std::vector<int> { 1, 2, 5, 6, 3 }));
    filter.SetFilter(FilterState::Myth);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FilterFixture, MarketLockedCardsAreBadgedPlacedLastAndStayDeafAfterTheFilterChanges)
{
    Fill();
    filter.SetFilter(FilterState::None);
    // The reference stays usable through the filter changes below, because cards are hidden and
    // shown rather than rebuilt.
    auto& market = CardOf(3);
    EXPECT_TRUE(market.IsNotificationShown());
    EXPECT_EQ(market.NotificationTxt->GetText(), "Marketplace");
    EXPECT_FALSE(market.UseAsButton);
    EXPECT_EQ(&place.Child(place.ChildCount() - 1), &market.GetGameObject());
    // The team's own reason is no marketplace lock.
    EXPECT_FALSE(CardOf(5).IsNotificationShown());
    EXPECT_TRUE(CardOf(5).UseAsButton);

    filter.SetFilter(FilterState::Human);
    // The badge goes when a filter hides the card and comes back with the next filter that shows
    // it.
    EXPECT_FALSE(market.IsNotificationShown());
    filter.SetFilter(FilterState::Undead);
    EXPECT_TRUE(market.IsNotificationShown());
    EXPECT_FALSE(market.UseAsButton);
    Tap(market);
    EXPECT_TRUE(inventory.ShownInfo.empty());
}

TEST_F(FilterFixture, AChangeAskedForWhileTheGridIsHiddenTakesEffectWhenItIsShown)
{
    Fill();
    filter.SetFilter(FilterState::None);
    screen.SetActive(false);
    filter.SetFilter(FilterState::Undead);
    EXPECT_TRUE(filter.HasPendingFilter());
    EXPECT_EQ(filter.CurrentFilter(), FilterState::None);
    // Card 1 is human and would be hidden by the Undead filter, so its own active flag shows that
    // the grid has not been touched yet. ActiveSelf ignores the inactive screen above it.
    EXPECT_TRUE(place.Child(0).ActiveSelf());

    screen.SetActive(true);
    EXPECT_FALSE(filter.HasPendingFilter());
    EXPECT_EQ(filter.CurrentFilter(), FilterState::Undead);
    EXPECT_EQ(Shown(), (std::vector<int> { 2, 6, 3 }));
}

TEST_F(FilterFixture, TheFilterSurvivesAVisitToTheInfoCardButNotAnotherScreen)
{
    Fill();
    filter.SetFilter(FilterState::Undead);

    // A card of the grid opens the info card: the grid is hidden and shown again, the race kept.
    CardOf(2).ShowInfo();
    ASSERT_EQ(inventory.ShownInfo.size(), 1u);
    // Opening the info card sets this lock. It covers one hide and show only: it is clear again
    // after the return, so the next time the screen is hidden the race is lost.
    EXPECT_TRUE(filter.LockFilter());
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(filter.CurrentFilter(), FilterState::Undead);
    EXPECT_EQ(Shown(), (std::vector<int> { 2, 6, 3 }));
    EXPECT_FALSE(filter.LockFilter());

    // Leaving for another screen forgets it.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(filter.CurrentFilter(), FilterState::None);
    EXPECT_EQ(Shown().size(), 6u);
}

TEST_F(FilterFixture, ARefresherSetsAllRacesAndAGridWithoutMatchingLabelIsLeftAlone)
{
    Fill();
    filter.SetFilter(FilterState::Animal);
    EXPECT_EQ(Shown(), std::vector<int> { 5 });
    // Called through the interface, which is all that a refresher needs to know of the filter.
    static_cast<UI::IRaceFilter&>(filter).ShowAllRaces();
    EXPECT_EQ(Shown().size(), 6u);

    filter.FilterTextes.pop_back(); // no Animal label any more
    filter.SetFilter(FilterState::Human);
    filter.SetFilter(FilterState::Animal);
    // Without a label for Animal the grid keeps the human card from the call before, while
    // CurrentFilter already reports the new race.
    EXPECT_EQ(Shown(), std::vector<int> { 1 });
    EXPECT_EQ(filter.CurrentFilter(), FilterState::Animal);
}

TEST_F(InventoryFixture, TheFilterPanelClosesOnATapAnywhereButNotOnADrag)
{
    auto& panel = engine.CreateObject("Filters", &canvas);
    panel.AddComponent<Ui::RectTransform>().Place({ 0.5f, 0.5f }, {}, { 600, 200 });
    auto& fade = panel.AddComponent<UI::FadeContent>();
    fade.UseHook = false;
    panel.AddComponent<UI::FilterUI>();
    runner.RunFrames(1);
    // Each pointer event gets a frame of its own, so that press, move and release are handled one
    // after the other. The 30 frames at the end leave time for the fade to finish before the
    // panel's state is read.
    auto press = [&](Ui::Vector2 from, Ui::Vector2 to) {
        Pointer(Ui::InputKind::PointerDown, from);
        runner.RunFrames(1);
        Pointer(Ui::InputKind::PointerMove, to);
        runner.RunFrames(1);
        Pointer(Ui::InputKind::PointerUp, to);
        runner.RunFrames(30);
    };
    // Far from the panel; a drag of 40 pixels (80 units) leaves it open.
    press({ 50, 50 }, { 50, 90 });
    EXPECT_TRUE(panel.ActiveSelf());
    // Moves by about 2.2 pixels, or 4.5 units at the same scale, which still counts as a tap.
    press({ 50, 50 }, { 52, 51 });
    EXPECT_FALSE(panel.ActiveSelf());
}
