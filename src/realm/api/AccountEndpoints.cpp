// Account, settings, time and maintenance endpoints.
#include "realm/api/RestApi.h"

#include "realm/common/Clock.h"
#include "realm/game/Chest.h"
#include "realm/game/ClientSettings.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/Ledger.h"
#include "realm/game/Maintenance.h"
#include "realm/rules/GameRules.h"

namespace Realm::Api {

using Game::AccountKind;
using Game::Ledger;
using nlohmann::json;

namespace {
// Registers the account, settings, clock and maintenance calls as lambdas that run later, each
// inside the transaction its Mode asks for. Player calls take the account from call.userId, which
// Router fills from the access token, so no body member can choose another user. SumsJson gives
// main account balances and chest sums the same wire form; the balances go out as a bare list, the
// chest sums inside an object.
json SumsJson(std::vector<Game::Sum> const& sums)
{
    json list = json::array();
    for (auto const& sum : sums)
        list.push_back({ { "currency", sum.currency }, { "sum", sum.amount.ToJson() } });
    return list;
}

// Writes every value slot by name and leaves the unused ones null, so an entry has the same
// members whatever the type of its value.
json Setting(char const* entry, json stringValue, json intValue)
{
    return { { "entry", entry }, { "stringValue", std::move(stringValue) }, { "decimalValue", nullptr },
        { "intValue", std::move(intValue) }, { "doubleValue", nullptr }, { "boolValue", nullptr }, { "timeSpanValue", nullptr } };
}
} // namespace

void AddAccountEndpoints(RestApi& api)
{
    api.Add("/api/v1/users/get-me", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        auto rows = tx.Query("SELECT id, nickname, email FROM users WHERE id = ?1", call.userId);
        // The row can be missing although the token was accepted; the refusal then ends the call
        // with a 404.
        if (!rows.Next())
            throw Game::GameRefusal("user_not_found", "The account no longer exists.", 404);
        Game::AccountIds accounts = Ledger::Accounts(tx, call.userId);
        return json {
            { "id", rows->Text(0) },
            { "nickname", rows->Text(1) },
            { "email", rows->Text(2) },
            { "accounts",
                { { "accountId", accounts.main }, { "toFeeAccountId", accounts.fee }, { "toStockAccountId", accounts.stock },
                    { "toBurnAccountId", accounts.burn }, { "chestAccountId", accounts.chest } } },
        };
    });

    api.Add("/api/v1/users/list-my-sums", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        return SumsJson(Ledger::Balances(tx, Ledger::AccountId(tx, call.userId, AccountKind::Main)));
    });

    api.Add("/api/v1/users/list-my-chest-sums", Access::Player, Mode::Read, [](RestCall& call, Storage::Transaction& tx) {
        return json { { "sums", SumsJson(Game::Chest::View(tx, call.userId, call.nowUnix)) } };
    });

    api.Add("/api/v1/users/set-nickname", Access::Player, Mode::Write, [](RestCall& call, Storage::Transaction& tx) {
        std::string nickname = call.Text("nickname");
        size_t first = nickname.find_first_not_of(" \t");
        // With two blanks before "Ann" and one after, first is 2 and the last non-blank is 4, so 3
        // characters are kept. A blank-only name finds no first character and becomes empty, which
        // the next check refuses.
        nickname = first == std::string::npos ? std::string() : nickname.substr(first, nickname.find_last_not_of(" \t") - first + 1);
        if (nickname.empty() || nickname.size() > 32)
            throw Game::GameRefusal("invalid_nickname", "A nickname has 1 to 32 characters.");
        // Read as unsigned char because UTF-8 bytes from 0x80 up would be negative as signed char
        // and fail the test for being below 0x20.
        for (unsigned char c : nickname)
            if (c < 0x20 || c == 0x7f)
                throw Game::GameRefusal("invalid_nickname", "A nickname cannot hold control characters.");
        tx.Execute("UPDATE users SET nickname = ?1 WHERE id = ?2", nickname, call.userId);
        // There is nothing to report, so success is an envelope with both data and error null.
        return json(nullptr);
    });

    api.Add("/api/v1/settings/list", Access::Public, Mode::Read, [](RestCall&, Storage::Transaction& tx) {
        return json { { "settings",
            json::array({ Setting(Game::ClientSettings::MinimalClientVersionEntry, Game::ClientSettings::MinimalClientVersion(tx), nullptr),
                Setting("paws-to-pve-conversion-interval-seconds", nullptr, Rules::PawsToPveConversionInterval.count()) }) } };
    });

    api.Add("/api/v1/server/time", Access::Public, Mode::Read, [](RestCall& call, Storage::Transaction&) { return json(call.nowUnix); });

    // Router lets this path through once maintenance has started, so a client can still read the
    // window while other endpoints answer 503.
    api.Add("/api/v1/maintenance/get-info", Access::Public, Mode::Read, [](RestCall&, Storage::Transaction& tx) {
        auto window = Game::Maintenance::Get(tx);
        if (!window)
            return json(nullptr);
        return json { { "NotBefore", window->notBefore }, { "NotAfter", window->notAfter }, { "IsStarted", window->isStarted } };
    });
}

} // namespace Realm::Api
