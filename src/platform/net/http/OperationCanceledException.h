// OperationCanceledException: a request that was given up, by its time-out or by its caller.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Net {

class OperationCanceledException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    OperationCanceledException()
        : std::runtime_error("The operation was canceled.")
    {
    }
};

// The client's own time-out; callers that only care about cancellation catch the base.
class HttpTimeoutException : public OperationCanceledException {
public:
    explicit HttpTimeoutException(double seconds)
        : OperationCanceledException(
            "The request was canceled due to the configured HttpClient.Timeout of " + FormatSeconds(seconds) + " seconds elapsing.")
    {
    }

private:
    static std::string FormatSeconds(double seconds)
    {
        auto text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
};

} // namespace Platform::Net
