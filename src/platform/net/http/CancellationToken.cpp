// CancellationToken: registration bookkeeping.
#include "platform/net/http/CancellationToken.h"

#include <utility>

namespace Platform::Net {

// State shared by a source, its tokens and their registrations, kept alive by whichever lasts
// longest. Register stores a callback under a fresh id, the registration's destructor erases it by
// that id, and Cancel sets the flag once and runs what is left. There is no locking.
struct Detail::CancellationState {
    bool cancelled = false;
    // Starts at 1 because id 0 marks an empty or moved-from registration.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};

CancellationToken::Registration::Registration(Registration&& other) noexcept
    : _state(std::move(other._state))
    , _id(std::exchange(other._id, 0))
{
}

CancellationToken::Registration& CancellationToken::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        this->~Registration();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

CancellationToken::Registration::~Registration()
{
    if (!_state || _id == 0)
        return;
    auto& callbacks = _state->callbacks;
    // Finding nothing is normal: Cancel has already emptied the list.
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
        if (it->first == _id) {
            callbacks.erase(it);
            break;
        }
    _state.reset();
}

bool CancellationToken::IsCancellationRequested() const noexcept
{
    return _state && _state->cancelled;
}

CancellationToken::Registration CancellationToken::Register(std::function<void()> callback) const
{
    if (!_state)
        return {};
    // Nothing is stored here, so the returned registration is empty.
    if (_state->cancelled) {
        callback();
        return {};
    }
    auto const id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return Registration(_state, id);
}

CancellationTokenSource::CancellationTokenSource()
    : _state(std::make_shared<Detail::CancellationState>())
{
}

void CancellationTokenSource::Cancel()
{
    if (_state->cancelled)
        return;
    // Set before the callbacks run, so a nested Cancel returns at once.
    _state->cancelled = true;
    // Moved to a local, so a callback that destroys registrations cannot invalidate this loop.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& entry : callbacks)
        entry.second();
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept
{
    return _state->cancelled;
}

} // namespace Platform::Net
