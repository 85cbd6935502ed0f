// RealmHubs: both hubs of a running realm, on its front, tokens, events and database.
#pragma once

#include "realm/hubs/HubService.h"
#include "realm/hubs/RealmBattleBook.h"

namespace Realm {
class RealmHost;
}

namespace Realm::Hubs {

// Build after the realm and before its Start; destroy after its Stop. Without a log of their own
// the hubs write to the realm's.
class RealmHubs {
public:
    explicit RealmHubs(RealmHost& realm, HubServiceOptions options = {});

    HubService& Service() { return _service; }

private:
    RealmBattleBook _book;
    HubService _service;
};

} // namespace Realm::Hubs
