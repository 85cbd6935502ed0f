// Package, PVE and expedition endpoints.
#include "realm/api/RestApi.h"

#include "realm/game/Chest.h"
#include "realm/game/Expeditions.h"
#include "realm/game/HeroStore.h"
#include "realm/game/Packages.h"
#include "realm/game/PveSessions.h"
#include "realm/rules/GameRules.h"

namespace Realm::Api {

using nlohmann::json;

// Registers the package, PVE and expedition calls. The lambdas check the form of the body, hand
// plain values to the Game classes and turn the results into JSON; the difficulty and multiplier
// lists come straight from Rules and leave the transaction unused. Calls that need the economy's
// random source take a lease on it and keep it until the lambda ends. Buying writes its answer as
// text into call.rawData, while the others return a json tree.
void AddEconomyEndpoints(RestApi& api)
{
    api.Add("/api/v1/packages/get-page", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        json const& body = call.Object(true);
        std::string category;
        std::optional<std::string> id;
        // contains must come first: operator[] on a const json cannot insert a missing key, and
        // reading one is undefined behaviour.
        if (body.contains("filter") && !body["filter"].is_null()) {
            if (!body["filter"].is_object())
                throw BadRequest("\"filter\" must be an object.");
            // The nested object gets a RestCall of its own, so its members pass the same strict
            // readers as top-level ones. Its cache and economy stay null, so Economy() would throw
            // on it.
            RestCall filter { call.request, call.userId, body["filter"], call.language, call.nowUnix };
            category = filter.OptionalText("categoryId").value_or("");
            id = filter.OptionalGuid("id");
        }
        std::int64_t take = call.OptionalInteger("take").value_or(100);
        if (take < 0)
            throw BadRequest("\"take\" cannot be negative.");
        // The clamp happens in 64 bits, before the cast to int: a take of 5000000000 becomes 10000
        // instead of being cut to some unrelated number.
        auto values = Game::Packages::List(tx, category, id, static_cast<int>(std::min<std::int64_t>(take, 10000)), call.language);
        // List is given no position to continue from, so nextPageToken is always null.
        return json { { "values", values }, { "nextPageToken", nullptr } };
    });

    api.Add("/api/v1/packages/buy", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string packageId = call.Guid("packageId");
        std::vector<Game::HandedHero> heroes;
        json const& body = call.Object();
        // An absent or null list is the same as an empty one: Buy then receives no heroes.
        if (body.contains("heroes") && !body["heroes"].is_null()) {
            if (!body["heroes"].is_array())
                throw BadRequest("\"heroes\" must be a list.");
            for (auto const& element : body["heroes"]) {
                if (!element.is_object())
                    throw BadRequest("Each of \"heroes\" must be an object.");
                RestCall item { call.request, call.userId, element, call.language, call.nowUnix };
                // A braced list is evaluated left to right, so costItemId is checked before
                // assetId. One bad element throws and refuses the whole purchase before Buy has
                // run.
                heroes.push_back({ item.Guid("costItemId"), item.Guid("assetId") });
            }
        }
        // Taken only after the whole body has been read, so a malformed request never holds the
        // random source.
        auto random = call.Economy();
        auto reward = Game::Packages::Buy(tx, call.userId, packageId, heroes, *random);
        json sums = json::array();
        for (auto const& sum : reward.sums)
            sums.push_back({ { "currency", sum.currency }, { "sum", sum.amount.ToJson() } });
        // Heroes as their one writer writes them; members in name order, as a tree would have them.
        std::string text = "{\"reward\":{\"heroes\":[";
        // The comma goes before each hero except the first, so no heroes give [] and two are
        // joined by a single comma.
        for (size_t i = 0; i < reward.heroes.size(); ++i) {
            if (i)
                text.push_back(',');
            Game::HeroStore::AppendJson(text, reward.heroes[i]);
        }
        text.append("],\"sums\":").append(sums.dump()).append("}}");
        // Router puts this text into the envelope unchanged, so it must be one complete JSON
        // value.
        call.rawData = std::move(text);
        return json();
    });

    api.Add("/api/v1/pve/list_difficulties", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction&) {
        json list = json::array();
        for (auto const& difficulty : Rules::PveDifficulties())
            list.push_back({ { "name", difficulty.name }, { "title", difficulty.title.In(call.language) },
                { "recommendedCommandPower", difficulty.recommendedCommandPower },
                { "loseAssetExperience", difficulty.loseAssetExperience }, { "wonAssetExperience", difficulty.wonAssetExperience },
                { "wonReward", difficulty.wonReward }, { "enabled", difficulty.enabled } });
        return list;
    });

    api.Add("/api/v1/pve/list-multipliers", Access::Player, Mode::Read, [](RestCall&, Storage::Transaction&) {
        json list = json::array();
        for (auto const& multiplier : Rules::EnergyMultipliers())
            list.push_back({ { "sum", multiplier.sum }, { "multiplier", multiplier.multiplier }, { "enabled", multiplier.enabled } });
        return json { { "multipliers", list } };
    });

    // The writing counterpart of list-my-chest-sums, which only views the chest; collecting
    // therefore needs Mode::Write.
    api.Add("/api/v1/pve/collect-rewards", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        json sums = json::array();
        for (auto const& sum : Game::Chest::Collect(tx, call.userId, call.nowUnix))
            sums.push_back({ { "currency", sum.currency }, { "sum", sum.amount.ToJson() } });
        return json { { "sums", sums } };
    });

    api.Add("/api/v1/pve/start", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        // energySum may be left out, as Number gives 0 for an absent member; teamId and difficulty
        // are required and refused with a 400 when missing.
        auto started = Game::PveSessions::Start(
            tx, call.userId, call.Guid("teamId"), call.Text("difficulty"), call.Number("energySum"), call.nowUnix);
        return json { { "sessionId", started.sessionId }, { "token", started.token } };
    });

    api.Add("/api/v1/pve/find", Access::Player, Mode::Read,
        [](RestCall& call, Storage::Transaction& tx) { return Game::PveSessions::Find(tx, call.userId, call.Guid("sessionId")); });

    api.Add("/api/v1/expeditions/list", Access::Player, Mode::Read,
        [](RestCall& call, Storage::Transaction& tx) { return json(Game::Expeditions::List(tx, call.userId)); });

    api.Add("/api/v1/expeditions/list_difficulties", Access::Player, Mode::Read, [](RestCall&, Storage::Transaction&) {
        json list = json::array();
        // A difficulty without an upper limit sends maxTeamPower as null. Both branches are
        // wrapped in json because the conditional operator needs a common type.
        for (auto const& difficulty : Rules::ExpeditionDifficulties())
            list.push_back({ { "recommendedCommandPower", difficulty.recommendedCommandPower }, { "name", difficulty.name },
                { "energyRequired", difficulty.energyRequired }, { "duration", difficulty.durationSeconds },
                { "minTeamPower", difficulty.minTeamPower },
                { "maxTeamPower", difficulty.maxTeamPower ? json(*difficulty.maxTeamPower) : json(nullptr) },
                { "enabled", difficulty.enabled } });
        return list;
    });

    api.Add("/api/v1/expeditions/start", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        return json(Game::Expeditions::Start(tx, call.userId, call.Guid("teamId"), call.Text("difficulty"), call.nowUnix));
    });

    api.Add("/api/v1/expeditions/complete_expedition", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        // The lease is a local variable, so it also ends when Guid or Complete throws.
        auto random = call.Economy();
        return Game::Expeditions::Complete(tx, call.userId, call.Guid("expeditionId"), call.nowUnix, *random);
    });
}

} // namespace Realm::Api
