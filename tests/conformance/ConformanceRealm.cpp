// ConformanceRealm: the realm's hubs on port 0 for an outside client, driven by commands on stdin.
//
// Prints "PORT=<port> TOKEN=<battle token> ACCESS=<access token>", then answers each command line
// with "ok": "balance" publishes a balance change of the player, "tick" moves the clock five
// seconds and ticks, "maintenance" plans a maintenance window, "quit" stops.
#include "realm/events/RealmEvents.h"
#include "realm/http/HttpServer.h"
#include "realm/hubs/HubService.h"

#include <iostream>
#include <string>

using namespace Realm;

namespace {

struct NotFound : Http::IRequestHandler {
    Http::HttpResponse Handle(const Http::HttpRequest&) override { return { 404, {}, "{}" }; }
    Http::HttpResponse Reject(int status, const std::string&) override { return { status, {}, "{}" }; }
};

struct DiscardingSink : Hubs::IPveOutcomeSink {
    void Book(const Hubs::PveOutcome&) override { }
};

Battle::Fighter Hero(const char* race, int attack, int health)
{
    Battle::Fighter f;
    f.Name = std::string("hero-") + race;
    f.Race = race;
    f.Stats = { 1, attack, health, 2 };
    f.CurrentHealth = health;
    f.Ability = "shield";
    f.Rarity = "ordinary";
    return f;
}

} // namespace

int main()
{
    constexpr const char* access = "conformance-access-token";
    ManualClock clock;
    Events::RealmEvents events;
    DiscardingSink sink;
    Hubs::HubServiceOptions options;
    options.RunTickThread = false;
    Hubs::HubService service(
        clock,
        [&](std::string_view token) -> std::optional<std::string> {
            return token == access ? std::optional<std::string>("player-1") : std::nullopt;
        },
        sink, events, nullptr, options);
    NotFound handler;
    Http::HttpServer server(handler, {});
    service.Attach(server);
    server.Start();

    Hubs::PveSessionSpec spec;
    spec.UserId = "player-1";
    spec.Setup = { 2024, { Hero("human", 5, 100), Hero("animal", 5, 100) }, { Hero("undead", 1, 500) } };
    const auto ticket = service.Pve().StartSession(spec);
    std::cout << "PORT=" << server.Port() << " TOKEN=" << ticket.Token << " ACCESS=" << access << std::endl;

    for (std::string command; std::getline(std::cin, command);) {
        if (command == "balance")
            events.Publish(Events::BalanceChanged { "player-1", "2b3c0f7e-0000-4000-8000-000000000001", "FUR", "10.25" });
        else if (command == "tick") {
            clock.AdvanceSeconds(5);
            service.Tick();
        } else if (command == "maintenance")
            events.Publish(
                Events::MaintenanceChanged { Events::MaintenanceChange::Planned, 638000000000000000, 638000036000000000, false });
        std::cout << "ok" << std::endl;
        if (command == "quit")
            break;
    }
    server.Stop();
    return 0;
}
