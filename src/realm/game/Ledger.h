// Ledger: a player's accounts and balances; every change is checked here and announced after commit.
#pragma once

#include "realm/common/Amount.h"
#include "realm/storage/Transaction.h"

#include <string>
#include <vector>

namespace Realm::Game {

enum class AccountKind { Main, Fee, Stock, Burn, Chest };

struct AccountIds {
    std::string main, fee, stock, burn, chest;
};

struct Sum {
    std::string currency;
    Amount amount;
};

// All operations run inside the caller's write transaction. A debit that would take a balance
// below zero throws GameRefusal ("insufficient_funds") and changes nothing; the balance check and
// the update are one statement, so two spends can never both pass on the same money.
class Ledger {
public:
    static void OpenAccounts(Storage::Transaction& tx, std::string const& userId);
    static AccountIds Accounts(Storage::Transaction& tx, std::string const& userId);
    static std::string AccountId(Storage::Transaction& tx, std::string const& userId, AccountKind kind);

    static Amount Balance(Storage::Transaction& tx, std::string const& accountId, std::string const& currency);
    // Every currency the account has held, in a fixed order.
    static std::vector<Sum> Balances(Storage::Transaction& tx, std::string const& accountId);

    static void Credit(Storage::Transaction& tx, std::string const& userId, AccountKind kind, std::string const& currency, Amount amount);
    static void Debit(Storage::Transaction& tx, std::string const& userId, AccountKind kind, std::string const& currency, Amount amount);

    static char const* KindName(AccountKind kind);
};

} // namespace Realm::Game
