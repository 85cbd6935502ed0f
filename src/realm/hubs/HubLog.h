// HubLog: where the hubs report a failure they handle: the connection it hit and its cause.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Realm::Hubs {

// The client only ever sees a short reason; the cause goes here. Without a sink nothing is
// written. Safe to call from any thread as long as the sink is.
class HubLog {
public:
    using Sink = std::function<void(std::string const& line)>;

    HubLog() = default;
    explicit HubLog(Sink sink)
        : _sink(std::move(sink))
    {
    }
    bool HasSink() const { return static_cast<bool>(_sink); }

    // One line: "hub <connection id>: <what>: <cause>".
    void Error(std::string_view connectionId, std::string_view what, std::string_view cause) const;

private:
    Sink _sink;
};

} // namespace Realm::Hubs
