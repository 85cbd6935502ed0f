// Tests of the card order: the marketplace badge, force, the ability word in the player's
// language, and objects without a card; and of the culture-aware word order itself.
#include "InventoryFixture.h"

#include "collection/CultureStringOrder.h"
#include "collection/inventory/ComparatorCardsHelper.h"
#include "collection/inventory/ComparatorHelper.h"

#include <gtest/gtest.h>

using namespace InventoryTests;
using UI::ComparatorCardsHelper;
using UI::CultureStringOrder;

namespace {

constexpr int Russian = 0;
constexpr int English = 1;

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

TEST(CultureStringOrder, LettersIgnoreCaseFirstAndEachLanguageSeesItsOwnAlphabetFirst)
{
    struct Case {
        char const* a;
        char const* b;
        int language;
        int order;
    };
    Case const cases[] = {
        { "curse", "witch doctor", English, -1 },
        { "apple", "Zebra", English, -1 }, // by code point "Z" would come first
        { "apple", "Apple", English, -1 }, // case decides only between equal letters
        { "Apple", "apricot", English, -1 },
        { "shield", "shoulder to shoulder", English, -1 },
        { "a b", "ab", English, -1 }, // a space before any letter
        { "x9", "xa", English, -1 },
        { "dragon", "дракон", English, -1 },
        { "dragon", "дракон", Russian, 1 },
        { "еж", "ёж", Russian, -1 },
        { "ёж", "жук", Russian, -1 },
        { "Ёлка", "ель", Russian, 1 },
        { "дом", "Дом", Russian, -1 },
        { "unity", "unity", English, 0 },
        { "uni", "unity", Russian, -1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " in " + std::to_string(c.language));
        EXPECT_EQ(Sign(CultureStringOrder::Compare(c.a, c.b, c.language)), c.order);
        EXPECT_EQ(Sign(CultureStringOrder::Compare(c.b, c.a, c.language)), -c.order);
    }
}

TEST(ComparatorHelper, AbsentComesFirstAndHiddenBeforeShown)
{
    int const one = 1, two = 2;
    auto ascending = [](int a, int b) { return a - b; };
    EXPECT_EQ(UI::ComparatorHelper::CreateComparator<int>(nullptr, &one, ascending), -1);
    EXPECT_EQ(UI::ComparatorHelper::CreateComparator<int>(nullptr, nullptr, ascending), 0);
    EXPECT_EQ(UI::ComparatorHelper::CreateComparator<int>(&one, nullptr, ascending), 1);
    EXPECT_LT(UI::ComparatorHelper::CreateComparator(&one, &two, ascending), 0);
    EXPECT_GT(UI::ComparatorHelper::CreateComparator(2, 1, ascending), 0);
}

TEST_F(InventoryFixture, CardsSortByMarketBadgeThenForceThenAbilityWordDescending)
{
    auto& grid = engine.CreateObject("Grid", &canvas);
    grid.AddComponent<Ui::RectTransform>();
    // Created in an order that differs from the sorted one.
    Card({ .Id = 1, .Ability = "curse", .Attack = 10, .Health = 50 }, UI::InventoryCard::State::Inventory, &grid);
    auto& market = Card({ .Id = 2, .Ability = "unity", .Attack = 90, .Health = 90 }, UI::InventoryCard::State::Inventory, &grid);
    Card({ .Id = 3, .Ability = "witch doctor", .Attack = 20, .Health = 40 }, UI::InventoryCard::State::Inventory, &grid);
    Card({ .Id = 4, .Ability = "dodge", .Attack = 1, .Health = 100 }, UI::InventoryCard::State::Inventory, &grid);
    Card({ .Id = 5, .Ability = "", .Attack = 30, .Health = 30 }, UI::InventoryCard::State::Inventory, &grid);
    engine.CreateObject("Spacer", &grid);
    market.SetNotification(true, "Marketplace");

    ComparatorCardsHelper::SortChildren(grid, English);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i)
        order.push_back(grid.Child(i).Name());
    // Force 101 first; then three of 60: no word, "witch doctor", "curse"; the badged card last.
    EXPECT_EQ(order, (std::vector<std::string> { "Spacer", "Card4", "Card5", "Card3", "Card1", "Card2" }));
    EXPECT_EQ(ComparatorCardsHelper::GetCardForce(market), 180);
}

TEST_F(InventoryFixture, TheAbilityWordOrderFollowsThePlayersLanguage)
{
    auto& latin = Card({ .Id = 1, .Ability = "dragon" });
    auto& cyrillic = Card({ .Id = 2, .Ability = "дракон" });
    // Descending: the word that sorts later comes first.
    EXPECT_GT(ComparatorCardsHelper::ComparatorCards(&latin.GetGameObject(), &cyrillic.GetGameObject(), English), 0);
    EXPECT_LT(ComparatorCardsHelper::ComparatorCards(&latin.GetGameObject(), &cyrillic.GetGameObject(), Russian), 0);
    EXPECT_EQ(ComparatorCardsHelper::ComparatorCards(&latin.GetGameObject(), &latin.GetGameObject(), Russian), 0);
}
