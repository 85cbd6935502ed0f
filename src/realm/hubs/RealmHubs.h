// RealmHubs: both hubs of a running realm, on its front, tokens, events and database.
#pragma once

#include "realm/hubs/Clock.h"
#include "realm/hubs/HubService.h"
#include "realm/hubs/RealmBattleBook.h"

namespace Realm {
class RealmHost;
class IClock;
}

namespace Realm::Hubs {

// Build after the realm and before its Start; destroy after its Stop.
class RealmHubs {
public:
    explicit RealmHubs(RealmHost& realm, HubServiceOptions options = {});

    HubService& Service() { return _service; }

private:
    // The realm's clock counts milliseconds; the hubs read microseconds.
    class ClockAdapter final : public IClock {
    public:
        explicit ClockAdapter(const Realm::IClock& clock) : _clock(clock) {}
        std::int64_t NowMicroseconds() const override;

    private:
        const Realm::IClock& _clock;
    };

    ClockAdapter _clock;
    RealmBattleBook _book;
    HubService _service;
};

} // namespace Realm::Hubs
