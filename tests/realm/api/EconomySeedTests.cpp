// The economy's random source is seeded once at start: a realm started with the same seed makes the
// same altar heroes in the same order.
#include "realm/RealmFixture.h"

#include <string>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

class SeededEconomy : public RealmFixture {
protected:
    void Configure(Realm::RealmSettings& settings) override { settings.economySeed = 20'261'224; }

    // Name and multiplier of each hero the altar makes until the player's essence runs out.
    std::vector<std::pair<std::string, double>> AltarHeroes(std::string const& token)
    {
        std::vector<std::pair<std::string, double>> heroes;
        for (;;) {
            auto created = Call("/api/v1/heroes/create-asset-on-altar", json { { "rarity", "ordinary" } }, token);
            if (!created.body["error"].is_null()) {
                EXPECT_EQ(created.ErrorCode(), "insufficient_funds");
                return heroes;
            }
            heroes.emplace_back(created.Data()["attributes"]["name"], created.Data()["attributes"]["multiplier"]);
        }
    }
};

} // namespace

TEST_F(SeededEconomy, ARestartWithTheSameSeedMakesTheSameHeroesAgain)
{
    auto const first = AltarHeroes(NewPlayer("first-altar-player"));
    ASSERT_GE(first.size(), 5u);
    Restart();
    auto const second = AltarHeroes(NewPlayer("second-altar-player"));
    EXPECT_EQ(first, second);

    // Without a restart the source goes on: a third player gets the draws that follow.
    auto const third = AltarHeroes(NewPlayer("third-altar-player"));
    EXPECT_NE(first, third);
}
