// UiEvent: a list of callbacks raised together (a button's click, a slider's value change).
#pragma once

#include <functional>
#include <vector>

namespace Platform::Ui {

// Listeners run in the order they were added; a listener may add or clear listeners while the
// event is raised (the raise works on a copy).
template<typename... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        auto const copy = _listeners;
        for (auto const& listener : copy)
            listener(args...);
    }

private:
    std::vector<Listener> _listeners;
};

} // namespace Platform::Ui
