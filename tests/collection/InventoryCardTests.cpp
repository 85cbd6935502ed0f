// Tests of the hero card: pictures by the catalogue's tables, the portrait, taps by state and by
// distance, grey-out, the badges and the battle number.
#include "InventoryFixture.h"

#include "collection/inventory/InventoryCardExtensions.h"
#include "shell/InfoManager.h"
#include "shell/widgets/SwipeContent.h"

#include <gtest/gtest.h>

using namespace InventoryTests;
using UI::InfoCardState;
using UI::InventoryCard;
using UI::InventoryCardExtensions;

namespace {

// Builds cards with the fixture and checks what they display and which calls they make on the
// controller. Card() puts the hero into the game state and then fills a card from it; a test goes
// on to tap the card, call it directly or change the state. The recording controller keeps the
// requests in lists, and an empty list is the evidence that a tap was ignored. Loops over cases
// give each card a new id, because the heroes of earlier rows stay in the same state.
std::string SpriteOf(Engine::Ref<Ui::Image> const& image)
{
    return image->Sprite.Name();
}

} // namespace

TEST_F(InventoryFixture, PicturesFollowTheMultiplierRarityRaceAndAbilityTables)
{
    struct Case {
        double multiplier;
        char const* rarity;
        char const* race;
        char const* ability;
        char const* border;
        char const* ribbon;
        char const* fone;
        char const* skill;
    };
    // The template shows card_frame_1, ribbon_0, background_human and ability_shield; a word in
    // no table keeps that picture.
    Case const cases[] = {
        { 1, "mythical", "undead", "dodge", "card_frame_1", "ribbon_5", "background_undead", "ability_dodge" },
        { 0.5, "unusual", "animal", "ancestors protection", "card_frame_0", "ribbon_1", "background_animal",
            "ability_ancestors_protection" },
        { 1.5, "epic", "magical creatures", "substitution", "card_frame_2", "ribbon_3", "background_myth", "ability_substitution" },
        { 1.0000001, "legendary", "human", "witch doctor", "card_frame_2", "ribbon_4", "background_human", "ability_witch_doctor" },
        { 0.99, "Rare", "elf", "fly", "card_frame_0", "ribbon_0", "background_human", "ability_shield" },
        { 1, "", "", "", "card_frame_1", "ribbon_0", "background_human", "ability_shield" },
    };
    int id = 1;
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.rarity) + "/" + c.race + "/" + c.ability);
        auto& card = Card({ .Id = id++, .Race = c.race, .Rarity = c.rarity, .Ability = c.ability, .Multiplier = c.multiplier });
        EXPECT_EQ(SpriteOf(card.BorderImg), c.border);
        EXPECT_EQ(SpriteOf(card.RibbonImg), c.ribbon);
        EXPECT_EQ(SpriteOf(card.FoneImg), c.fone);
        EXPECT_EQ(SpriteOf(card.SkillImg), c.skill);
        // The card keeps the server's words as they came, even where no picture belongs to them:
        // the elf row shows background_human, yet Race reads elf.
        EXPECT_EQ(card.Rare, c.rarity);
        EXPECT_EQ(card.Race, c.race);
        EXPECT_EQ(card.Skill, c.ability);
    }
}

TEST_F(InventoryFixture, TheCardHoldsTheHerosFiguresAndNamesItsLevel)
{
    // The title is added before the card is made, because the card's name is read below without
    // any further change of the state.
    state.HeroNames.push_back({ .Name = "brannoch", .Title = "Браннох" });
    auto& card
        = Card({ .Id = 7, .Multiplier = 1.5, .Attack = 12, .Health = 80, .Level = 4, .Evo = 2, .Xp = "1234" }, InventoryCard::State::Edit);
    EXPECT_EQ(card.ID, HeroId(7));
    EXPECT_EQ(card.Damage, 12);
    EXPECT_EQ(card.Health, 80);
    // The sample has no field for this; the 3 is the fixed fourth figure that Hero() writes into
    // the stats.
    EXPECT_EQ(card.Recovering, 3);
    EXPECT_EQ(card.Level, 4);
    EXPECT_EQ(card.Evolve, 2);
    EXPECT_EQ(card.XP, Data::Decimal(1234));
    EXPECT_EQ(card.St, InventoryCard::State::Edit);
    EXPECT_EQ(card.Name, "Браннох");
    EXPECT_EQ(card.NameTxt->GetText(), "Браннох");
    EXPECT_EQ(card.LevelTxt->GetText(), "Lvl 4");
}

// The portrait is looked up by the icon name made from name, evolution and multiplier. A card that
// finds no such sprite keeps the template's portrait and an empty IconName, and fills both when
// the icons arrive.
TEST_F(InventoryFixture, APortraitIsShownWhenTheStateHasItAndTakenOnceItArrives)
{
    auto& early = Card({ .Id = 1, .Multiplier = 1.5, .Evo = 2 });
    EXPECT_EQ(SpriteOf(early.IconImg), UI::InventoryCardTemplate::TemplatePortrait);
    EXPECT_EQ(early.IconName, "");

    // The portraits come after the card was made; another change of the state brings none, their
    // arrival brings them.
    state.SetNickname("someone");
    EXPECT_EQ(early.IconName, "");
    // The early card has evolution 2 and multiplier 1.5, so it must pick the first of the two
    // sprites. The second is there for the card made afterwards.
    state.SetHeroIcons({ Ui::Sprite::Named("name-brannoch_evo-2_mult-1.5"), Ui::Sprite::Named("name-brannoch_evo-0_mult-1") });
    EXPECT_EQ(SpriteOf(early.IconImg), "name-brannoch_evo-2_mult-1.5");
    EXPECT_EQ(early.IconName, "name-brannoch_evo-2_mult-1.5");

    // Evolution 0 and multiplier 0.5 lead to the name ending in evo-0_mult-1, since multipliers
    // below one are written as 1. The icons are already in the state, so the portrait is there as
    // soon as the card is made.
    auto& late = Card({ .Id = 2, .Multiplier = 0.5 });
    EXPECT_EQ(SpriteOf(late.IconImg), "name-brannoch_evo-0_mult-1");
    auto& other = Card({ .Id = 3, .Name = "nobody" });
    EXPECT_EQ(SpriteOf(other.IconImg), UI::InventoryCardTemplate::TemplatePortrait);
    EXPECT_EQ(other.IconName, "");
}

// The limit is strict: releases 12 and 10 pixels away open nothing, 9 pixels does. The refused
// taps come first, so the single entry at the end can belong only to the last one.
TEST_F(InventoryFixture, AReleaseWithinTenPixelsOfThePressOpensTheCardAndOneFurtherDoesNot)
{
    auto& card = Card({ .Id = 1 });
    Tap(card, 12);
    EXPECT_TRUE(inventory.ShownInfo.empty());
    Tap(card, 10);
    EXPECT_TRUE(inventory.ShownInfo.empty());
    Tap(card, 9);
    ASSERT_EQ(inventory.ShownInfo.size(), 1u);
    EXPECT_EQ(inventory.ShownInfo[0], (RecordingInventory::Shown { HeroId(1), InfoCardState::Standart }));
}

TEST_F(InventoryFixture, WhatATapDoesDependsOnTheCardsState)
{
    using St = InventoryCard::State;
    auto& popup = engine.CreateObject("Info", &canvas);
    auto& info = popup.AddComponent<UI::InfoManager>();
    auto& message = engine.CreateObject("Text", &popup).AddComponent<Ui::Text>();
    // The label is connected by hand so that the refusal text can be read back at the end of the
    // test.
    info._descriptionLabel = &message;

    struct Case {
        St state;
        std::vector<InfoCardState> shown;
        bool toggled;
    };
    // Four states open the info card, each in the mode given here. Edit adds or removes the hero
    // in the team instead, and Evolve does neither.
    Case const cases[] = {
        { St::Inventory, { InfoCardState::Standart }, false },
        { St::Expedition, { InfoCardState::Standart }, false },
        { St::Altar, { InfoCardState::Altar }, false },
        { St::Sacrifice, { InfoCardState::Sucrifice }, false },
        { St::Edit, {}, true },
        { St::Evolve, {}, false },
    };
    int id = 1;
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // One controller serves all the rows, so its lists are emptied before each card acts.
        inventory.ShownInfo.clear();
        inventory.Toggled.clear();
        auto& card = Card({ .Id = id++ }, c.state);
        // ShowInfo is called directly, so the rows test the choice by state without the pointer's
        // distance rule.
        card.ShowInfo();
        std::vector<InfoCardState> shown;
        for (auto const& s : inventory.ShownInfo) {
            EXPECT_EQ(s.Id, card.ID);
            shown.push_back(s.State);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(inventory.Toggled.size(), c.toggled ? 1u : 0u);
    }

    // A hero of a team on an expedition is refused in the editor with a message.
    inventory.Toggled.clear();
    auto& away = Card({ .Id = 50 }, St::Edit);
    // This makes IsBlockedCard answer true for the hero. The card has to ask before it toggles, so
    // Toggled stays empty and the popup is shown.
    inventory.Blocked.push_back(away.ID);
    away.ShowInfo();
    EXPECT_TRUE(inventory.Toggled.empty());
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(message.GetText(), "Персонаж недоступен - находится в походе");
}

TEST_F(InventoryFixture, ABlockedCardIsGreyAndIgnoresTaps)
{
    auto& card = Card({ .Id = 1 });
    card.Block(true);
    EXPECT_EQ(card.IconImg->GetColor(), Ui::Color::Bytes(124, 124, 124, 255));
    Tap(card);
    // The direct call is tried as well as the tap, so the block has to hold in ShowInfo too and
    // not just in the handling of the pointer.
    card.ShowInfo();
    EXPECT_TRUE(inventory.ShownInfo.empty());
    card.Block(false);
    EXPECT_EQ(card.IconImg->GetColor(), Ui::Color::White());
    Tap(card);
    // One entry means that the tap after unblocking worked and that the two earlier attempts were
    // dropped, not kept for later.
    EXPECT_EQ(inventory.ShownInfo.size(), 1u);
}

// Amounts are summed while the number is visible: -30 and 10 give -20, and 20 more gives 0. Only a
// sum above zero takes the heal colour, so zero keeps the damage colour.
TEST_F(InventoryFixture, DamageNumbersAddUpWhileShownAndAreColouredBySign)
{
    auto& card = Card({ .Id = 1 });
    auto& number = *card.PowerTxt;
    card.AddDamage(-30);
    EXPECT_EQ(number.GetText(), "-30");
    card.AddDamage(10);
    EXPECT_EQ(number.GetText(), "-20");
    EXPECT_EQ(number.GetColor(), card.DamageColor);
    EXPECT_TRUE(number.GetGameObject().ActiveSelf());
    card.AddDamage(20);
    EXPECT_EQ(number.GetText(), "0");
    EXPECT_EQ(number.GetColor(), card.DamageColor);

    card.CleanText();
    EXPECT_FALSE(number.GetGameObject().ActiveSelf());
    // A hidden number starts again from the next amount.
    card.AddDamage(15);
    EXPECT_EQ(number.GetText(), "15");
    EXPECT_EQ(number.GetColor(), card.HealColor);
}

TEST_F(InventoryFixture, TheExpeditionBadgeFollowsTheFirstLockedTeamThatListsTheHero)
{
    auto& card = Card({ .Id = 1 });
    // The one character marks both the id and the name of the team, and has to be a hexadecimal
    // digit for the id to parse.
    auto team = [](char last, std::vector<Data::Guid> ids, std::optional<std::string> lock) {
        Data::Models::TeamModel model;
        model.TeamId = Data::Guid::Parse(std::string("00000000-0000-0000-0000-00000000000") + last);
        model.Name = std::string("team ") + last;
        model.AssetIds = std::move(ids);
        model.LockReason = std::move(lock);
        return model;
    };
    // Neither team is enough here: the first lists the hero but has no lock, the second is locked
    // but lists another hero.
    state.SetTeams({ team('1', { HeroId(1) }, std::nullopt), team('2', { HeroId(2) }, "expedition") });
    card.CheckNotification();
    EXPECT_FALSE(card.IsNotificationShown());

    // The hero is now in both teams. The unlocked first team must not end the search, or the badge
    // would be missed.
    state.SetTeams({ team('1', { HeroId(1) }, std::nullopt), team('2', { HeroId(1) }, "expedition") });
    card.CheckNotification();
    EXPECT_TRUE(card.IsNotificationShown());
    EXPECT_EQ(card.NotificationTxt->GetText(), "В походе");
    // The expedition's badge leaves the card tappable: the team's lock is checked where it matters.
    EXPECT_TRUE(card.UseAsButton);
}

TEST_F(InventoryFixture, TheMarketplaceLocksAHeroByAnyReasonButTheTeams)
{
    struct Case {
        std::optional<std::string> reason;
        bool locked;
    };
    // An absent or empty reason and the exact word team leave the hero free. Any other text locks
    // it, and case counts, so Team with a capital locks.
    Case const cases[] = { { std::nullopt, false }, { "", false }, { "team", false }, { "market", true }, { "Team", true } };
    int id = 1;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.reason.value_or("<absent>"));
        auto& card = Card({ .Id = id++, .LockReason = c.reason });
        EXPECT_EQ(InventoryCardExtensions::IsCardLockedByMarket(card), c.locked);
        ASSERT_NE(InventoryCardExtensions::GetHeroAssetForCard(card), nullptr);
        EXPECT_EQ(InventoryCardExtensions::GetHeroAssetForCard(card)->ServerData.Id, card.ID);
        // The badge with a message makes a market-locked card deaf for good.
        card.SetNotification(true, "Marketplace");
        // Hiding the badge does not undo its effect on a locked card, while a card free of the
        // market can still be tapped after the same two calls.
        card.SetNotification(false, "");
        EXPECT_EQ(card.UseAsButton, !c.locked);
        Tap(card);
    }
    // The five cards lie at the same place and each gets one tap. Three entries match the three
    // unlocked rows, so a tap on a locked card also opened none of the cards beneath it.
    EXPECT_EQ(inventory.ShownInfo.size(), 3u);

    // A hero that left the collection is not locked.
    auto& gone = Card({ .Id = 40, .LockReason = "market" });
    // The card outlives its hero here. The lookup by id then gives null, and the lock test has to
    // accept that and answer false.
    state.RemoveHero(gone.ID);
    EXPECT_EQ(InventoryCardExtensions::GetHeroAssetForCard(gone), nullptr);
    EXPECT_FALSE(InventoryCardExtensions::IsCardLockedByMarket(gone));
}

TEST_F(InventoryFixture, TheFeedValueIsATenthOfTheExperienceOrAThousandthOfTheLastThreshold)
{
    auto& ordinary = dictionary.CardDictionary.front();
    // The first row serves evolution 0, and its last threshold, 12000, gives the 12 XP expected
    // below. The change is made before any card exists, because the cards read the catalogue
    // through the game state.
    ordinary.Evolve = { { { 100, 1000, 12000 }, { 10, 20, 30 } } };
    struct Case {
        HeroSample hero;
        char const* shown;
    };
    // Experience is divided by ten and the fraction dropped: 1234 gives 123 and 19.99 gives 1. The
    // threshold stands in only at level 1 with no experience, 12000 / 1000 = 12; at level 2 zero
    // stays 0.
    Case const cases[] = {
        { { .Level = 3, .Xp = "1234" }, "123 XP" },
        { { .Level = 1, .Xp = "19.99" }, "1 XP" },
        { { .Level = 1, .Xp = "0" }, "12 XP" },
        { { .Level = 2, .Xp = "0" }, "0 XP" },
        // Outside the catalogue's tables the value is unknown.
        { { .Rarity = "ancient", .Level = 1, .Xp = "0" }, "— XP" },
        { { .Level = 1, .Evo = 3, .Xp = "0" }, "— XP" },
    };
    int id = 1;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.shown);
        HeroSample sample = c.hero;
        sample.Id = id++;
        auto& card = Card(sample, InventoryCard::State::Sacrifice);
        // The text is filled in while its panel is still hidden; ShowTotalXP only has to make it
        // visible.
        EXPECT_EQ(card.TotalXPTxt->GetText(), c.shown);
        EXPECT_FALSE(card.TotalXP->ActiveSelf());
        card.ShowTotalXP();
        EXPECT_TRUE(card.TotalXP->ActiveSelf());
    }
}

TEST_F(InventoryFixture, OneControllerIsRegisteredAtATimeAndACardWithoutOneIgnoresTaps)
{
    // The new controller tries to register itself in Awake, but the fixture's controller already
    // holds the place, so the attempt is refused and the instance stays the same.
    auto& second = engine.CreateObject("Second").AddComponent<RecordingInventory>();
    EXPECT_EQ(UI::InventoryManagerRegistry::Instance(), &inventory);
    EXPECT_FALSE(UI::InventoryManagerRegistry::Register(second, second));

    auto& card = Card({ .Id = 1 }, InventoryCard::State::Edit);
    // Destroying the object runs OnDestroy, which unregisters the controller and leaves the place
    // empty for the second one.
    engine.Destroy(inventory.GetGameObject());
    EXPECT_EQ(UI::InventoryManagerRegistry::Instance(), nullptr);
    card.ShowInfo(); // nothing to ask: nothing happens
    EXPECT_TRUE(second.Toggled.empty());

    EXPECT_TRUE(UI::InventoryManagerRegistry::Register(second, second));
    // The same card now reaches the second controller, so it has to look the controller up at each
    // tap instead of keeping the one it was made with.
    card.ShowInfo();
    EXPECT_EQ(second.Toggled, std::vector<Data::Guid> { card.ID });
}

TEST_F(InventoryFixture, DraggingACardScrollsItsGridInsteadOfOpeningIt)
{
    auto& viewport = engine.CreateObject("Viewport", &canvas);
    viewport.AddComponent<Ui::RectTransform>().Place({ 0.5f, 0.5f }, {}, { 1000, 1400 });
    auto& content = engine.CreateObject("Content", &viewport);
    content.AddComponent<Ui::RectTransform>().Place({ 0.5f, 0.5f }, {}, { 1000, 1400 });
    auto& scroll = viewport.AddComponent<UI::SwipeContent>();
    scroll.Content = Ui::RectTransform::Of(content);
    scroll.Dir = UI::SwipeContent::Direction::Vertical;
    scroll.UseInventoryMngr = false;
    scroll.Inertia = false;
    auto& card = Card({ .Id = 1 }, InventoryCard::State::Inventory, &content);
    // Links the card to the grid, so that a press that lands on the card can also drag the content
    // under it.
    card.Transfer = &scroll;
    runner.RunFrames(1);

    float const before = Ui::RectTransform::Of(content)->LocalPosition().Y;
    auto const centre = ui.CanvasToScreen(Ui::RectTransform::Of(card.GetGameObject())->WorldRect().Center());
    Pointer(Ui::InputKind::PointerDown, centre);
    // Five moves of 20 pixels, each after a frame, carry the pointer 100 pixels from the press.
    // That is far beyond the ten-pixel limit for a tap, so the release must not open the card.
    for (int i = 1; i <= 5; ++i) {
        runner.RunFrames(1);
        Pointer(Ui::InputKind::PointerMove, centre + Ui::Vector2 { 0, -20.f * i });
    }
    runner.RunFrames(1);
    Pointer(Ui::InputKind::PointerUp, centre + Ui::Vector2 { 0, -100 });
    runner.RunFrames(1);
    EXPECT_TRUE(inventory.ShownInfo.empty());
    EXPECT_NE(Ui::RectTransform::Of(content)->LocalPosition().Y, before);
    // The release arrives through the card, and the grid must learn of it too, or it would still
    // count as pressed.
    EXPECT_FALSE(scroll.IsPressed);

    // A still tap on the same card, with the grid handed the press, still opens it.
    Tap(card);
    EXPECT_EQ(inventory.ShownInfo.size(), 1u);
    EXPECT_FALSE(scroll.IsPressed);
}
