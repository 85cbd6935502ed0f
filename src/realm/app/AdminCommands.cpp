// AdminCommands: users, currency grants, maintenance windows and client settings, straight on the
// database; the running realm picks the resulting events up through the outbox.
#include "realm/app/AdminCommands.h"

#include "realm/common/Clock.h"
#include "realm/game/ClientSettings.h"
#include "realm/game/GameRefusal.h"
#include "realm/game/Ledger.h"
#include "realm/game/Maintenance.h"
#include "realm/game/Outbox.h"
#include "realm/game/StarterKit.h"
#include "realm/host/RealmHost.h"
#include "realm/identity/UserDirectory.h"
#include "realm/rules/GameRules.h"

#include <cstdio>
#include <iostream>

namespace Realm {

namespace {
// Runs one admin command on the realm's database and turns the outcome into an exit code. Run
// brings the database up to date, matches the command by name and argument count, and does each
// change inside a write transaction; refusals travel as exceptions to the handlers at its end.
// Option and Minutes read the maintenance flags: a length must be a whole number of minutes from 0
// to 525600 (365 days), and trailing text such as "10m" is refused. Maintenance times are handed
// on in Unix seconds, but a stored window comes back in ticks.
std::int64_t Minutes(std::string const& text)
{
    size_t used = 0;
    long long value = std::stoll(text, &used);
    if (used != text.size() || value < 0 || value > 60 * 24 * 365)
        throw std::invalid_argument("not a number of minutes: " + text);
    return value;
}

// The first matching flag wins. The loop stops one short of the end, so a flag in last place has
// no value and the fallback applies: "plan --in" plans with 10.
std::int64_t Option(std::vector<std::string> const& args, std::string const& name, std::int64_t fallback)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name)
            return Minutes(args[i + 1]);
    return fallback;
}
} // namespace

void AdminCommands::PrintUsage()
{
    // The 10 and 30 minutes named here repeat the fallbacks Run passes to Option; change them
    // together.
    std::cout << "admin commands (runeholm-realm admin [--db FILE] COMMAND ...):\n"
                 "  add-user NAME PASSWORD [EMAIL]    create a player with the starting collection\n"
                 "  list-users                        id, name, e-mail and nickname of every user\n"
                 "  grant NAME CURRENCY AMOUNT        credit a player's main account (development)\n"
                 "  maintenance plan [--in MIN] [--for MIN]   plan a window (default in 10, for 30 minutes)\n"
                 "  maintenance start [--for MIN]     start now (the planned window, or a new one)\n"
                 "  maintenance end                   end the running window\n"
                 "  maintenance cancel                drop the planned window\n"
                 "  maintenance show                  print the window\n"
                 "  setting KEY [VALUE | --reset]     print, set or reset a client setting\n"
                 "                                    (minimal-client-version: e.g. 1.2.0)\n";
}

int AdminCommands::Run(std::string const& databasePath, std::vector<std::string> const& args)
{
    // Checked before the database is opened, so a bare "admin" leaves the file untouched.
    if (args.empty()) {
        PrintUsage();
        return 2;
    }
    SystemClock clock;
    Events::RealmEvents events;
    Storage::Database db(databasePath, events);
    // Migration and seeding come before every command, so even list-users writes to the file. They
    // stand outside the try block: a failure here goes on to the caller and is not reported as a
    // refusal.
    db.Migrate(RealmHost::Migrations());
    db.Write([](Storage::Transaction& tx) { Game::StarterKit::SeedCatalogue(tx); });
    // Not named again below; it is built before any command writes and, as locals end in reverse
    // order, goes away before db.
    Game::OutboxWriter outbox(db);
    Game::StarterKit kit;
    RealmSettings defaults;
    // Has to precede the UserDirectory, which takes pbkdf2Iterations from these settings on
    // construction.
    defaults.ApplyEnvironment();
    Identity::UserDirectory users(clock, defaults.pbkdf2Iterations, kit);
    std::string const& command = args[0];
    try {
        // The argument count is part of the match, here and below, so a known command with the
        // wrong number of arguments ends at the usage text.
        if (command == "add-user" && (args.size() == 3 || args.size() == 4)) {
            std::string email = args.size() == 4 ? args[3] : args[1] + "@runeholm.local";
            std::string id = db.Write([&](Storage::Transaction& tx) { return users.CreateUser(tx, args[1], args[2], email); });
            std::cout << id << "\n";
            return 0;
        }
        if (command == "list-users" && args.size() == 1) {
            auto list = db.Read([&](Storage::Transaction& tx) { return users.List(tx); });
            for (auto const& user : list)
                std::cout << user.id << "  " << user.username << "  " << user.email << "  " << user.nickname << "\n";
            return 0;
        }
        if (command == "grant" && args.size() == 4) {
            auto amount = Amount::FromDouble(std::stod(args[3]));
            // Covers both an amount FromDouble cannot give and one of zero or less, so a grant can
            // only add.
            if (!amount || *amount <= Amount())
                throw std::invalid_argument("the amount must be positive");
            bool known = false;
            for (auto const* currency : Rules::Currencies)
                known = known || args[2] == currency;
            if (!known)
                throw std::invalid_argument("unknown currency " + args[2]);
            // The lookup and the credit share one transaction. An unknown name throws before
            // Credit runs, so nothing has been credited by then.
            db.Write([&](Storage::Transaction& tx) {
                auto id = users.FindByName(tx, args[1]);
                if (!id)
                    throw std::invalid_argument("no user " + args[1]);
                Game::Ledger::Credit(tx, *id, Game::AccountKind::Main, args[2], *amount);
            });
            std::cout << "granted " << amount->ToString() << " " << args[2] << " to " << args[1] << "\n";
            return 0;
        }
        if (command == "setting" && (args.size() == 2 || args.size() == 3)) {
            std::string const& entry = args[1];
            // "--reset" is recognised before a plain value, so that text cannot itself be stored
            // as a setting from here.
            if (args.size() == 3 && args[2] == "--reset")
                db.Write([&](Storage::Transaction& tx) { Game::ClientSettings::Reset(tx, entry); });
            else if (args.size() == 3)
                db.Write([&](Storage::Transaction& tx) { Game::ClientSettings::Set(tx, entry, args[2]); });
            // Read back after the write has returned, so this prints what the database gives for
            // the key and not an echo of the argument.
            std::cout << entry << " = " << db.Read([&](Storage::Transaction& tx) { return Game::ClientSettings::Get(tx, entry); }) << "\n";
            return 0;
        }
        if (command == "maintenance" && args.size() >= 2) {
            // Read once, so that both ends of a window count from the same instant.
            std::int64_t now = clock.NowSeconds();
            std::string const& action = args[1];
            if (action == "plan") {
                std::int64_t in = Option(args, "--in", 10), length = Option(args, "--for", 30);
                // The length counts from the start of the window, not from now: with now = 1000,
                // "--in 5 --for 20" runs from 1300 to 2500.
                db.Write([&](Storage::Transaction& tx) { Game::Maintenance::Plan(tx, now + in * 60, now + (in + length) * 60); });
            } else if (action == "start") {
                std::int64_t length = Option(args, "--for", 30);
                db.Write([&](Storage::Transaction& tx) { Game::Maintenance::Start(tx, now, now + length * 60); });
            } else if (action == "end" || action == "cancel") {
                // The flag separates dropping a planned window (cancel) from ending a running one
                // (end).
                bool ended = db.Write([&](Storage::Transaction& tx) { return Game::Maintenance::End(tx, action == "cancel"); });
                if (!ended) {
                    std::cerr << "no maintenance window\n";
                    return 1;
                }
            } else if (action != "show") {
                PrintUsage();
                return 2;
            }
            // Reached by "show" and after each successful change, so the operator sees the window
            // as stored.
            auto window = db.Read([](Storage::Transaction& tx) { return Game::Maintenance::Get(tx); });
            if (!window)
                std::cout << "no maintenance window\n";
            else
                std::cout << (window->isStarted ? "started" : "planned") << ": from " << TicksToSeconds(window->notBefore) << " to "
                          << TicksToSeconds(window->notAfter) << " (unix seconds)\n";
            return 0;
        }
    } catch (Identity::UserError const& e) {
        std::cerr << "refused: " << e.what() << "\n";
        return 1;
    } catch (Game::GameRefusal const& e) {
        std::cerr << "refused: " << e.what() << "\n";
        return 1;
    } catch (std::invalid_argument const& e) {
        // std::stoll and std::stod throw this type for text such as "abc", so that counts as bad
        // usage too. A number too large for them throws std::out_of_range, which leaves Run.
        std::cerr << "refused: " << e.what() << "\n";
        return 2;
    }
    PrintUsage();
    return 2;
}

} // namespace Realm
