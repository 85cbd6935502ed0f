// GameStateChanges: subscribing, unsubscribing by token and telling a change to a snapshot.
#include "shell/GameStateChanges.h"

#include <algorithm>
#include <utility>

namespace UI {

// Keeps the listeners in a shared list that each token refers to weakly, by id. Subscribe appends
// an entry and returns its token; resetting or destroying the token erases the entry. Raise walks
// a copy of the list and checks each entry against the live one before calling it.
struct GameStateChanges::Subscription::Entries {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> list;
    // Ids start at 1 because 0 marks a token without a subscription.
    std::uint64_t nextId = 1;
};

GameStateChanges::Subscription::Subscription(Subscription&& other) noexcept
    : _entries(std::move(other._entries))
    , _id(std::exchange(other._id, 0))
{
}

GameStateChanges::Subscription& GameStateChanges::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Drops the subscription held so far; overwriting the token alone would leave its listener
        // in the list with nothing able to remove it.
        Reset();
        _entries = std::move(other._entries);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void GameStateChanges::Subscription::Reset()
{
    // The lock fails once the list is gone, and then there is nothing to erase. A second Reset
    // does nothing.
    if (auto entries = _entries.lock())
        std::erase_if(entries->list, [this](Entries::Entry const& entry) { return entry.id == _id; });
    _entries.reset();
    _id = 0;
}

bool GameStateChanges::Subscription::Active() const
{
    auto entries = _entries.lock();
    return entries
        && std::any_of(entries->list.begin(), entries->list.end(), [this](Entries::Entry const& entry) { return entry.id == _id; });
}

GameStateChanges::GameStateChanges()
    : _entries(std::make_shared<Subscription::Entries>())
{
}
GameStateChanges::GameStateChanges(GameStateChanges const&)
    : GameStateChanges()
{
}
GameStateChanges& GameStateChanges::operator=(GameStateChanges const&)
{
    // The target keeps its own listeners, so its tokens stay valid.
    return *this;
}
GameStateChanges::~GameStateChanges() = default;

GameStateChanges::Subscription GameStateChanges::Subscribe(Listener listener)
{
    auto const id = _entries->nextId++;
    _entries->list.push_back({ id, std::make_shared<Listener>(std::move(listener)) });
    return Subscription(_entries, id);
}

void GameStateChanges::Raise(GameStateChange const& change) const
{
    // A listener may subscribe or unsubscribe others (or destroy the state): walk a snapshot, keep
    // the list alive, and skip anyone who left meanwhile.
    auto const entries = _entries;
    // Copies the shared pointers, so a listener that resets its own token stays alive until its
    // call returns. One subscribed during the walk first hears the next change.
    auto const snapshot = entries->list;
    for (auto const& entry : snapshot) {
        bool const stillThere = std::any_of(
            entries->list.begin(), entries->list.end(), [&](Subscription::Entries::Entry const& live) { return live.id == entry.id; });
        if (stillThere)
            (*entry.listener)(change);
    }
}

} // namespace UI
