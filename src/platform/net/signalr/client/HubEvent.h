// HubEvent: a list of handlers for one connection event, each removable by the id Add returned.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform::Net {

template<typename Signature> class HubEvent;

// Raising calls the handlers present when it starts, in the order they were added, skipping any
// removed meanwhile (a handler may add or remove handlers, its own included). For bool handlers
// Raise returns false when any handler did.
template<typename R, typename... Args> class HubEvent<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler)
    {
        auto const id = ++_lastId;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }

    bool Remove(Id id)
    {
        auto const it = std::find_if(_handlers.begin(), _handlers.end(), [id](auto const& entry) { return entry.first == id; });
        if (it == _handlers.end())
            return false;
        _handlers.erase(it);
        return true;
    }

    bool Contains(Id id) const
    {
        return std::any_of(_handlers.begin(), _handlers.end(), [id](auto const& entry) { return entry.first == id; });
    }

    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

    auto Raise(Args... args) -> std::conditional_t<std::is_same_v<R, bool>, bool, void>
    {
        auto const snapshot = _handlers;
        [[maybe_unused]] bool all = true;
        for (auto const& [id, handler] : snapshot) {
            if (!Contains(id))
                continue;
            if constexpr (std::is_same_v<R, bool>)
                all = handler(args...) && all;
            else
                handler(args...);
        }
        if constexpr (std::is_same_v<R, bool>)
            return all;
    }

private:
    std::vector<std::pair<Id, Handler>> _handlers;
    Id _lastId = 0;
};

} // namespace Platform::Net
