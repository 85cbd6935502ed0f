// GameStateChanges: the listeners of a GameState and the tokens that keep them subscribed.
#pragma once

#include "shell/GameStateChange.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace UI {

// Listeners are called in the order they subscribed, once per change, on the main thread. A
// Subscription unsubscribes when it is destroyed or reset, so a screen that holds its token as a
// member is never called after it is gone; a token may safely outlive the state it came from.
// A listener removed while a change is being told is not called for it. Copying the owner (a
// cloned component) gives a list without listeners: they subscribed to the original.
class GameStateChanges {
public:
    using Listener = std::function<void(GameStateChange const&)>;

    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(Subscription const&) = delete;
        Subscription& operator=(Subscription const&) = delete;
        ~Subscription() { Reset(); }

        void Reset();
        bool Active() const;

    private:
        friend class GameStateChanges;
        struct Entries;
        Subscription(std::weak_ptr<Entries> entries, std::uint64_t id)
            : _entries(std::move(entries))
            , _id(id)
        {
        }
        std::weak_ptr<Entries> _entries;
        std::uint64_t _id = 0;
    };

    GameStateChanges();
    GameStateChanges(GameStateChanges const&);
    GameStateChanges& operator=(GameStateChanges const&);
    ~GameStateChanges();

    [[nodiscard]] Subscription Subscribe(Listener listener);
    void Raise(GameStateChange const& change) const;

private:
    std::shared_ptr<Subscription::Entries> _entries;
};

} // namespace UI
