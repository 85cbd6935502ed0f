// CancellationToken: a main-thread signal that asks a pending operation to give up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform::Net {

namespace Detail {
struct CancellationState;
}

// Main thread only. Callbacks run inside Cancel(), in registration order; a registration that is
// destroyed first is never called.
class CancellationToken {
public:
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(Registration const&) = delete;
        Registration& operator=(Registration const&) = delete;
        ~Registration();

    private:
        friend class CancellationToken;
        Registration(std::shared_ptr<Detail::CancellationState> state, std::uint64_t id)
            : _state(std::move(state))
            , _id(id)
        {
        }
        std::shared_ptr<Detail::CancellationState> _state;
        std::uint64_t _id = 0;
    };

    CancellationToken() = default; // never cancelled
    bool IsCancellationRequested() const noexcept;
    bool CanBeCanceled() const noexcept { return static_cast<bool>(_state); }
    // Runs the callback at once when cancellation was already requested.
    [[nodiscard]] Registration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state)
        : _state(std::move(state))
    {
    }
    std::shared_ptr<Detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel();
    bool IsCancellationRequested() const noexcept;

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Platform::Net
