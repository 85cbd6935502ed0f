// Ledger: balances in whole ten-thousandths, changed by single guarded statements.
#include "realm/game/Ledger.h"

#include "realm/common/Ids.h"
#include "realm/game/GameRefusal.h"

namespace Realm::Game {

// Moves money between a player's balances and the game, one account kind and one currency at a
// time. Credit and Debit share a path: refuse a negative amount, skip zero, look up the account,
// change the balance row in one statement, then raise an event with the new balance. The accounts
// must have been opened first, or the lookup refuses. Kinds are stored as the short texts given
// here, so a new kind needs its text, a place in OpenAccounts and a branch in Accounts.
char const* Ledger::KindName(AccountKind kind)
{
    switch (kind) {
    case AccountKind::Main:
        return "main";
    case AccountKind::Fee:
        return "fee";
    case AccountKind::Stock:
        return "stock";
    case AccountKind::Burn:
        return "burn";
    case AccountKind::Chest:
        return "chest";
    }
    return "main";
}

void Ledger::OpenAccounts(Storage::Transaction& tx, std::string const& userId)
{
    // Calling this again for the same player is harmless: a kind that exists keeps its row and id,
    // and the fresh GUID is dropped.
    for (auto kind : { AccountKind::Main, AccountKind::Fee, AccountKind::Stock, AccountKind::Burn, AccountKind::Chest })
        tx.Execute("INSERT OR IGNORE INTO accounts (id, user_id, kind) VALUES (?1, ?2, ?3)", Ids::NewGuid(), userId, KindName(kind));
}

AccountIds Ledger::Accounts(Storage::Transaction& tx, std::string const& userId)
{
    AccountIds ids;
    auto rows = tx.Query("SELECT kind, id FROM accounts WHERE user_id = ?1", userId);
    // A kind without a row leaves its id an empty string, where AccountId would refuse instead.
    while (rows.Next()) {
        std::string kind = rows->Text(0);
        std::string id = rows->Text(1);
        if (kind == "main")
            ids.main = id;
        else if (kind == "fee")
            ids.fee = id;
        else if (kind == "stock")
            ids.stock = id;
        else if (kind == "burn")
            ids.burn = id;
        else if (kind == "chest")
            ids.chest = id;
    }
    return ids;
}

std::string Ledger::AccountId(Storage::Transaction& tx, std::string const& userId, AccountKind kind)
{
    auto rows = tx.Query("SELECT id FROM accounts WHERE user_id = ?1 AND kind = ?2", userId, KindName(kind));
    if (!rows.Next())
        throw GameRefusal("no_account", "The player has no such account.");
    return rows->Text(0);
}

Amount Ledger::Balance(Storage::Transaction& tx, std::string const& accountId, std::string const& currency)
{
    auto rows = tx.Query("SELECT units FROM balances WHERE account_id = ?1 AND currency = ?2", accountId, currency);
    // A currency the account never held has no row and counts as zero.
    return rows.Next() ? Amount::FromUnits(rows->Int64(0)) : Amount();
}

std::vector<Sum> Ledger::Balances(Storage::Transaction& tx, std::string const& accountId)
{
    std::vector<Sum> sums;
    // Debit lowers a row but does not delete it, so a currency spent down to zero is still listed.
    auto rows = tx.Query("SELECT currency, units FROM balances WHERE account_id = ?1 ORDER BY currency", accountId);
    while (rows.Next())
        sums.push_back({ rows->Text(0), Amount::FromUnits(rows->Int64(1)) });
    return sums;
}

namespace {
// Reads the balance back from the table, so it must come after the change; called earlier, it
// would announce the old amount.
void Announce(Storage::Transaction& tx, std::string const& userId, std::string const& accountId, std::string const& currency)
{
    tx.Raise(Events::BalanceChanged { userId, accountId, currency, Ledger::Balance(tx, accountId, currency).ToString() });
}
} // namespace

void Ledger::Credit(Storage::Transaction& tx, std::string const& userId, AccountKind kind, std::string const& currency, Amount amount)
{
    // A negative credit would be a withdrawal that skips Debit's check for sufficient funds.
    if (amount < Amount())
        throw GameRefusal("invalid_amount", "A credit cannot be negative.");
    // Zero returns before the account lookup: no row is made, no event raised, and a missing
    // account goes unnoticed.
    if (amount == Amount())
        return;
    std::string account = AccountId(tx, userId, kind);
    // The first credit in a currency creates the row, later ones add to it: 25000 units held and
    // 5000 credited give 30000.
    tx.Execute("INSERT INTO balances (account_id, currency, units) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (account_id, currency) DO UPDATE SET units = units + excluded.units",
        account, currency, amount.Units());
    Announce(tx, userId, account, currency);
}

void Ledger::Debit(Storage::Transaction& tx, std::string const& userId, AccountKind kind, std::string const& currency, Amount amount)
{
    // Subtracting a negative price would add money, and the condition units >= price would let it
    // pass.
    if (amount < Amount())
        throw GameRefusal("invalid_amount", "A price cannot be negative.");
    if (amount == Amount())
        return;
    std::string account = AccountId(tx, userId, kind);
    // Paying 1.5 means 15000 units: a balance of 20000 drops to 5000, while one of 12000 fails the
    // condition and no row changes. A currency without a row ends the same way.
    int changed = tx.Execute("UPDATE balances SET units = units - ?1 WHERE account_id = ?2 AND currency = ?3 AND units >= ?1",
        amount.Units(), account, currency);
    if (changed == 0) {
        // Read only to tell the player what is there; the decision has already been made by the
        // statement above.
        Amount have = Balance(tx, account, currency);
        throw GameRefusal(
            "insufficient_funds", "Not enough " + currency + ": " + amount.ToString() + " needed, " + have.ToString() + " available.");
    }
    Announce(tx, userId, account, currency);
}

} // namespace Realm::Game
