// Chest: conversion and collection.
#include "realm/game/Chest.h"

#include "realm/rules/GameRules.h"

namespace Realm::Game {

// Keeps a player's battle chest, where paws become FUR once a time boundary has passed.
// LastBoundary finds the latest boundary, and chest_state remembers the last one settled for each
// player. Settle converts when the first is later than the second; AddPaws and Collect both call
// it before touching balances. View does the same sum without writing, so its condition and rate
// must stay in step with Settle.
std::int64_t Chest::LastBoundary(std::int64_t nowUnix)
{
    std::int64_t const interval = Rules::PawsToPveConversionInterval.count();
    // The double modulo keeps the remainder non-negative for times before 1970 too. With an
    // interval of 100, 250 gives 200 and -30 gives -100.
    return nowUnix - ((nowUnix % interval) + interval) % interval;
}

namespace {
std::int64_t LastSettled(Storage::Transaction& tx, std::string const& userId)
{
    auto rows = tx.Query("SELECT last_conversion_utc FROM chest_state WHERE user_id = ?1", userId);
    // A player without a row counts as settled at 0, so the first Settle at a later boundary goes
    // ahead and creates the row.
    return rows.Next() ? rows->Int64(0) : 0;
}
} // namespace

std::vector<Sum> Chest::View(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix)
{
    std::string chest = Ledger::AccountId(tx, userId, AccountKind::Chest);
    Amount paws = Ledger::Balance(tx, chest, "PVE");
    Amount fur = Ledger::Balance(tx, chest, "FUR");
    if (LastBoundary(nowUnix) > LastSettled(tx, userId)) {
        fur = fur + paws.Times(Rules::PawsToFurRate);
        paws = Amount();
    }
    return { { "FUR", fur }, { "PVE", paws } };
}

void Chest::Settle(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix)
{
    std::int64_t boundary = LastBoundary(nowUnix);
    if (boundary <= LastSettled(tx, userId))
        return;
    std::string chest = Ledger::AccountId(tx, userId, AccountKind::Chest);
    Amount paws = Ledger::Balance(tx, chest, "PVE");
    if (paws > Amount()) {
        Ledger::Debit(tx, userId, AccountKind::Chest, "PVE", paws);
        Ledger::Credit(tx, userId, AccountKind::Chest, "FUR", paws.Times(Rules::PawsToFurRate));
    }
    // The boundary is recorded even when there were no paws, so paws credited later in the same
    // interval wait for the next boundary.
    tx.Execute("INSERT INTO chest_state (user_id, last_conversion_utc) VALUES (?1, ?2) "
               "ON CONFLICT (user_id) DO UPDATE SET last_conversion_utc = excluded.last_conversion_utc",
        userId, boundary);
}

void Chest::AddPaws(Storage::Transaction& tx, std::string const& userId, Amount paws, std::int64_t nowUnix)
{
    // Settling after the credit would convert the new paws at a boundary that passed before they
    // arrived.
    Settle(tx, userId, nowUnix);
    Ledger::Credit(tx, userId, AccountKind::Chest, "PVE", paws);
}

std::vector<Sum> Chest::Collect(Storage::Transaction& tx, std::string const& userId, std::int64_t nowUnix)
{
    Settle(tx, userId, nowUnix);
    std::string chest = Ledger::AccountId(tx, userId, AccountKind::Chest);
    Amount fur = Ledger::Balance(tx, chest, "FUR");
    if (fur > Amount()) {
        Ledger::Debit(tx, userId, AccountKind::Chest, "FUR", fur);
        Ledger::Credit(tx, userId, AccountKind::Main, "FUR", fur);
    }
    // An empty chest still yields one FUR entry, with a zero sum.
    return { { "FUR", fur } };
}

} // namespace Realm::Game
