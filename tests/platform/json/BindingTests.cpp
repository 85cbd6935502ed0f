// Model binding: the lenient reading rules and the declaration-order writing rules.
#include "platform/json/JsonSerializer.h"

#include <gtest/gtest.h>

using namespace Platform::Json;

namespace {

// Binds JSON text to two model structs and writes them back. Each struct lists its members in
// JsonMembers, a tuple that pairs a JSON name with a member pointer, and the serializer is driven
// by that list in both directions. Reading returns an optional and collects conversion problems in
// a vector the caller passes in, so the tests look at the value and the errors together.
struct Stats {
    std::int32_t Level = 0;
    std::int32_t Attack = 0;
    static constexpr auto JsonMembers() { return std::tuple(Field("level", &Stats::Level), Field("attack", &Stats::Attack)); }
};

// The defaults are part of the tests: "unnamed" and a multiplier of 1 differ from what an emptied
// string or zeroed number would show, so a member left alone can be told from one that was
// overwritten.
struct Hero {
    Guid Id;
    std::string Name = "unnamed";
    std::optional<std::string> LockReason;
    std::optional<std::uint64_t> NftId;
    double Multiplier = 1;
    Decimal Experience;
    bool Enabled = false;
    Stats HeroStats;
    std::vector<Guid> Team;
    std::optional<std::vector<std::int32_t>> Levels;
    static constexpr auto JsonMembers()
    {
        // The order of this tuple is the order of the written members and also the order in which
        // conversion errors are reported. Moving an entry changes both.
        return std::tuple(Field("id", &Hero::Id), Field("name", &Hero::Name), Field("lockReason", &Hero::LockReason),
            Field("nftId", &Hero::NftId), Field("multiplier", &Hero::Multiplier), Field("totalExperience", &Hero::Experience),
            Field("enabled", &Hero::Enabled), Field("stats", &Hero::HeroStats), Field("team", &Hero::Team), Field("levels", &Hero::Levels));
    }
};

template<typename T> std::optional<T> Read(std::string_view text, std::vector<JsonError>& errors)
{
    return JsonSerializer::Deserialize<T>(text, errors);
}

} // namespace

TEST(Binding, ReadsEveryKindOfMember)
{
    std::vector<JsonError> errors;
    // The values sit at the edges of their types: nftId is the largest 64-bit unsigned number and
    // totalExperience has 29 digits, so either would lose digits if it passed through a double.
    // The attack of "41" is a string and is still read as the integer 41.
    auto hero = Read<Hero>(R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"Ragna","lockReason":"expedition",
        "nftId":18446744073709551615,"multiplier":1.5,"totalExperience":12345678901234567890.123456789,"enabled":true,
        "stats":{"level":3,"attack":"41"},"team":["0f8fad5b-d9cb-469f-a165-70867728950e"],"levels":[1,2]})",
        errors);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(hero->Id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(hero->Name, "Ragna");
    EXPECT_EQ(hero->LockReason, "expedition");
    EXPECT_EQ(hero->NftId, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(hero->Multiplier, 1.5);
    EXPECT_EQ(hero->Experience.ToString(), "12345678901234567890.123456789");
    EXPECT_TRUE(hero->Enabled);
    EXPECT_EQ(hero->HeroStats.Level, 3);
    EXPECT_EQ(hero->HeroStats.Attack, 41);
    ASSERT_EQ(hero->Team.size(), 1u);
    EXPECT_EQ(hero->Levels, (std::vector<std::int32_t> { 1, 2 }));
}

TEST(Binding, MatchesExactNamesFirstThenIgnoringCase)
{
    std::vector<JsonError> errors;
    // Both NAME and name could fill the same member, and the exact spelling wins. MULTIPLIER,
    // Stats and the nested LEVEL have no exact rival, so they match without regard to case.
    auto hero = Read<Hero>(R"({"NAME":"loud","name":"exact","MULTIPLIER":2,"Stats":{"LEVEL":7}})", errors);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->Name, "exact");
    EXPECT_DOUBLE_EQ(hero->Multiplier, 2);
    EXPECT_EQ(hero->HeroStats.Level, 7);
}

TEST(Binding, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    std::vector<JsonError> errors;
    // A null for an optional member means no value and is not an error, unlike the null for the
    // plain Guid in the next test.
    auto hero = Read<Hero>(R"({"unknown":{"deep":[1,2,{"x":null}]},"lockReason":null,"nftId":null})", errors);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(hero->Name, "unnamed");
    EXPECT_DOUBLE_EQ(hero->Multiplier, 1);
    EXPECT_FALSE(hero->LockReason.has_value());
    EXPECT_FALSE(hero->NftId.has_value());
    EXPECT_FALSE(hero->Levels.has_value());
}

TEST(Binding, SkipsMembersThatFailToConvertAndCollectsTheirErrors)
{
    std::vector<JsonError> errors;
    // Each bad value fails for its own reason: text that is no number, a fraction for an integer,
    // a malformed Guid, an object for a bool, null for a Guid, and 4294967296, which is beyond 32
    // bits.
    auto hero = Read<Hero>(R"({"name":"kept","multiplier":"abc","stats":{"level":2.5,"attack":9},
        "team":["not-a-guid","0f8fad5b-d9cb-469f-a165-70867728950e"],"enabled":{},"id":null,"levels":[4294967296]})",
        errors);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->Name, "kept");
    EXPECT_DOUBLE_EQ(hero->Multiplier, 1);
    EXPECT_EQ(hero->HeroStats.Level, 0);
    EXPECT_EQ(hero->HeroStats.Attack, 9);
    // An array element that fails is dropped and not replaced by a default, so one of the two
    // remains.
    EXPECT_EQ(hero->Team.size(), 1u);
    EXPECT_TRUE(hero->Id.IsEmpty());
    // The array itself was read, so the optional holds a vector, though its one element was
    // dropped.
    ASSERT_TRUE(hero->Levels.has_value());
    EXPECT_TRUE(hero->Levels->empty());
    // The errors follow the declaration order of Hero and not the order of the text, where id
    // comes near the end. Paths name nested members with a dot and elements with an index.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0].Path(), "id");
    EXPECT_EQ(errors[1].Path(), "multiplier");
    EXPECT_EQ(errors[2].Path(), "enabled");
    EXPECT_EQ(errors[3].Path(), "stats.level");
    EXPECT_EQ(errors[4].Path(), "team[0]");
    EXPECT_EQ(errors[5].Path(), "levels[0]");
    EXPECT_NE(std::string(errors[1].what()).find("abc"), std::string::npos);
}

TEST(Binding, GivesNoResultForBlankNullOrForeignText)
{
    struct Case {
        char const* text;
        std::size_t errors;
    };
    // Blank text and null count as no value, so they leave no error. A root that is not an object,
    // or text that breaks off, gives one error each.
    for (auto const& c : std::initializer_list<Case> { { "", 0 }, { "  \n", 0 }, { "null", 0 },
             { "<html><body>Bad gateway</body></html>", 1 }, { "\"text\"", 1 }, { "[1]", 1 }, { "{\"name\":", 1 } }) {
        std::vector<JsonError> errors;
        EXPECT_FALSE(Read<Hero>(c.text, errors).has_value()) << c.text;
        EXPECT_EQ(errors.size(), c.errors) << c.text;
    }
}

TEST(Binding, WritesInDeclarationOrderWithNulls)
{
    Hero hero;
    hero.Id = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    hero.Name = "Quote \" and \\ and \n";
    hero.Experience = Decimal::Parse("10.50");
    hero.Team = {};
    // Unset optionals are written as null while an empty vector is written as []. A double of 1
    // gets a decimal point, and the Decimal keeps the trailing zero of 10.50.
    EXPECT_EQ(JsonSerializer::Serialize(hero),
        R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"Quote \" and \\ and \n","lockReason":null,"nftId":null,)"
        R"("multiplier":1.0,"totalExperience":10.50,"enabled":false,"stats":{"level":0,"attack":0},"team":[],"levels":null})");
}

TEST(Binding, RoundTripsNumbersExactly)
{
    std::vector<JsonError> errors;
    // The first number has twenty decimals and would collapse to 0.3 in a double. A whole 5 is
    // written as 5.0, and -1e-3 is written without its exponent.
    auto value = JsonSerializer::Deserialize<std::vector<Decimal>>("[0.30000000000000000001,5,-1e-3,7.0]", errors);
    ASSERT_TRUE(value);
    EXPECT_EQ(JsonSerializer::Serialize(*value), "[0.30000000000000000001,5.0,-0.001,7.0]");
    auto doubles = JsonSerializer::Deserialize<std::vector<double>>("[0.1,1e300,3]", errors);
    ASSERT_TRUE(doubles);
    EXPECT_EQ(JsonSerializer::Serialize(*doubles), "[0.1,1e+300,3.0]");
    // Both reads share this vector, so one check covers them.
    EXPECT_TRUE(errors.empty());
}
