// The realm's pure pieces: amounts, URL forms, JWTs, languages, icon names, the bundle format and
// the streamed hero JSON.
#include "realm/assets/AssetBundle.h"
#include "realm/common/Amount.h"
#include "realm/game/HeroStore.h"
#include "realm/http/UrlCodec.h"
#include "realm/identity/Jwt.h"
#include "realm/rules/GameRules.h"
#include "realm/rules/Language.h"

#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

using namespace Realm;

// Checks small value-level pieces of the realm with fixed inputs and no clock, store or server.
// The tests share no state, so they can run in any order. Text formats are checked in both
// directions where the code has both: a signed token is verified again and a written bundle is
// read back. Failure shows up in different ways, as an empty result for amounts, forms and tokens
// but as an exception for a cut-off bundle. The hero and level checks tie the wire form and the
// rule tables to concrete numbers.
TEST(Amount, IsExactAndWritesTheShortestDecimal)
{
    struct Case {
        double value;
        char const* text;
    } cases[] = { { 0, "0" }, { 10.25, "10.25" }, { 0.1, "0.1" }, { -0.5, "-0.5" }, { 1234.0001, "1234.0001" }, { 7, "7" } };
    for (auto const& c : cases)
        EXPECT_EQ(Amount::FromDouble(c.value)->ToString(), c.text) << c.value;
    // Adding 0.1 ten times in doubles ends at 0.9999999999999999. The sum here must equal one
    // whole exactly, which holds because each 0.1 becomes an exact decimal before it is added.
    Amount sum;
    for (int i = 0; i < 10; ++i)
        sum = sum + *Amount::FromDouble(0.1);
    EXPECT_EQ(sum, Amount::Whole(1));
    EXPECT_EQ(Amount::Whole(3).ToJson(), 3);
    // A value too large for an Amount gives an empty result, so callers have to test the optional
    // before they dereference it.
    EXPECT_FALSE(Amount::FromDouble(1e300).has_value());
}

TEST(UrlCodec, DecodesFormsAndRefusesBrokenEscapes)
{
    // A plus sign means a space, while %2B means a real plus, so "x%2By+z" becomes "x+y z".
    // Undoing the escapes first and replacing pluses afterwards would wrongly give "x y z".
    auto form = Http::UrlCodec::ParseForm("a=1&b=x%2By+z&empty=&flag");
    ASSERT_TRUE(form);
    EXPECT_EQ(*Http::UrlCodec::Field(*form, "b"), "x+y z");
    // Field returns a pointer so that an empty value can be told from an absent one. "empty=" and
    // the bare "flag" both point to an empty string, and a name not in the form gives null.
    EXPECT_EQ(*Http::UrlCodec::Field(*form, "empty"), "");
    EXPECT_EQ(*Http::UrlCodec::Field(*form, "flag"), "");
    EXPECT_EQ(Http::UrlCodec::Field(*form, "missing"), nullptr);
    // The three ways an escape can break: no digits after the percent sign, one digit, and two
    // characters that are not hex. One bad escape refuses the whole form.
    for (char const* broken : { "a=%", "a=%4", "a=%zz" })
        EXPECT_FALSE(Http::UrlCodec::ParseForm(broken)) << broken;
    // Encode writes a space as %20, not as the plus that ParseForm also accepts.
    EXPECT_EQ(Http::UrlCodec::Encode("runeholm://x y"), "runeholm%3A%2F%2Fx%20y");
}

TEST(Jwt, AcceptsOnlyItsOwnHs256Signature)
{
    auto key = Platform::Crypto::ToBytes("0123456789abcdef0123456789abcdef");
    std::string token = Identity::Jwt::Sign({ { "sub", "u" } }, key);
    ASSERT_TRUE(Identity::Jwt::Verify(token, key));
    EXPECT_EQ((*Identity::Jwt::Verify(token, key))["sub"], "u");
    EXPECT_FALSE(Identity::Jwt::Verify(token, Platform::Crypto::ToBytes("another key")));
    // Cuts out the middle part of header.payload.signature. With dots at 5 and 10, it takes 4
    // characters from position 6.
    std::string payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
    // Keeps the genuine payload but swaps in a header that asks for no signature and leaves the
    // signature part empty. Verify must not let the token's own header choose the algorithm.
    std::string none = Platform::Crypto::Base64UrlEncode(Platform::Crypto::AsBytes(R"({"alg":"none","typ":"JWT"})")) + "." + payload + ".";
    EXPECT_FALSE(Identity::Jwt::Verify(none, key));
    // Two parts instead of three is refused as a normal negative result.
    EXPECT_FALSE(Identity::Jwt::Verify("a.b", key));
}

TEST(Language, FollowsTheClientsFourCodes)
{
    EXPECT_EQ(Rules::LanguageFromHeader("ru-RU"), Rules::Language::Russian);
    EXPECT_EQ(Rules::LanguageFromHeader("zh-CHS"), Rules::Language::ChineseSimplified);
    EXPECT_EQ(Rules::LanguageFromHeader("zh-CHT"), Rules::Language::ChineseTraditional);
    EXPECT_EQ(Rules::LanguageFromHeader("en-EN"), Rules::Language::English);
    // A language outside the four falls back to English, as does an empty header.
    EXPECT_EQ(Rules::LanguageFromHeader("de-DE,de;q=0.9"), Rules::Language::English);
    EXPECT_EQ(Rules::LanguageFromHeader(""), Rules::Language::English);
}

TEST(AssetBundle, NamesEntriesAsTheClientsIconsAndReadsBackWhatItWrote)
{
    EXPECT_EQ(Assets::AssetBundle::IconName("wolf", 2, 1.5), "name-wolf_evo-2_mult-1.5");
    EXPECT_EQ(Assets::AssetBundle::IconName("wolf", 0, 1), "name-wolf_evo-0_mult-1");
    // A multiplier below 1 is named as 1, so 0.5 shares its icon name with the plain hero. Whole
    // multipliers carry no decimal point.
    EXPECT_EQ(Assets::AssetBundle::IconName("wolf", 0, 0.5), "name-wolf_evo-0_mult-1");
    EXPECT_EQ(Assets::AssetBundle::IconName("wolf", 1, 2.25), "name-wolf_evo-1_mult-2.25");

    // The second entry has no data, which checks that a zero length survives the round trip.
    std::vector<Assets::AssetBundle::Entry> entries { { "a", { 1, 2, 3 } }, { "name-b_evo-0_mult-1", {} } };
    auto bytes = Assets::AssetBundle::Write(entries);
    EXPECT_EQ(Assets::AssetBundle::Read(bytes), entries);
    // Losing a single byte at the end must make Read throw instead of returning a shortened list.
    bytes.pop_back();
    EXPECT_THROW(Assets::AssetBundle::Read(bytes), std::runtime_error);
    EXPECT_EQ(Assets::AssetBundle::BuildHeroBundle(16), Assets::AssetBundle::BuildHeroBundle(16)) << "deterministic";
}

TEST(HeroJson, TheWireFormCarriesEveryMemberWithItsExactValue)
{
    // The values run in order: id, user, name, race, ability, rarity, multiplier, evolution,
    // level, experience, lock reason. Stats are not among them; AppendJson has to derive them.
    Game::Hero hero { "6f1c2b9e-1111-4222-8333-444455556666", "u-1", "bone-dragon", "undead", "vengeance", "mythical", 1.5, 2, 7,
        *Amount::FromDouble(1234.5), std::string("team") };
    std::string text;
    Game::HeroStore::AppendJson(text, hero);
    // Both sides are parsed, so member order and spacing do not matter here, but a missing, extra
    // or different member fails.
    EXPECT_EQ(nlohmann::json::parse(text),
        nlohmann::json::parse(
            R"({"assetType":"hero","attributes":{"ability":"vengeance","evoLevel":2,"multiplier":1.5,"name":"bone-dragon","race":"undead","rarity":"mythical","stats":{"attack":150,"health":444,"level":7,"recovery":22},"totalExperience":1234.5},"lockReason":"team","nftId":null,"serverData":{"id":"6f1c2b9e-1111-4222-8333-444455556666","nftId":null,"userId":"u-1","withdrawalDisallowed":true}})"));
    // The quote and the backslash must be escaped in the output, or the text would not parse back
    // to this name.
    hero.name = "quote\"and\\slash";
    hero.lockReason.reset();
    hero.experience = Amount::Whole(3);
    // AppendJson adds to the string it is given. Without the clear, two documents would stand end
    // to end and the parse would throw.
    text.clear();
    Game::HeroStore::AppendJson(text, hero);
    EXPECT_EQ(nlohmann::json::parse(text),
        nlohmann::json::parse(
            R"({"assetType":"hero","attributes":{"ability":"vengeance","evoLevel":2,"multiplier":1.5,"name":"quote\"and\\slash","race":"undead","rarity":"mythical","stats":{"attack":150,"health":444,"level":7,"recovery":22},"totalExperience":3},"lockReason":null,"nftId":null,"serverData":{"id":"6f1c2b9e-1111-4222-8333-444455556666","nftId":null,"userId":"u-1","withdrawalDisallowed":true}})"));
}

TEST(GameRules, LevelTablesStartAtZeroAndGrow)
{
    // Thresholds must rise strictly within an evolution level. Two equal neighbours would let a
    // hero pass two levels on the same experience.
    for (auto const& rarity : Rules::RarityRules())
        for (int evo = 0; evo < Rules::EvolutionLevels; ++evo) {
            EXPECT_EQ(Rules::ExperienceThreshold(rarity, evo, 0), Amount());
            for (int level = 1; level < Rules::MaxLevel(evo); ++level)
                EXPECT_GT(Rules::ExperienceThreshold(rarity, evo, level), Rules::ExperienceThreshold(rarity, evo, level - 1));
        }
    auto const& ordinary = *Rules::FindRarity("ordinary");
    // An untouched level-1 hero gives a thousandth of its last threshold; others a tenth.
    EXPECT_EQ(Rules::FeedValue(ordinary, 0, 1, Amount()), Amount::Whole(Rules::ExperienceThreshold(ordinary, 0, 9).Floor() / 1000));
    // A tenth of 1234 is 123.4, and the fraction is dropped.
    EXPECT_EQ(Rules::FeedValue(ordinary, 0, 3, Amount::Whole(1234)), Amount::Whole(123));
    EXPECT_EQ(Rules::MultiplierForEnergy(0), 1.0);
    // An energy without a multiplier gives an empty result, not a default of 1.
    EXPECT_FALSE(Rules::MultiplierForEnergy(7).has_value());
}
