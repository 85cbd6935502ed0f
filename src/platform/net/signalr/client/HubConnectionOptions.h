// HubConnectionOptions: where a hub connection dials and how it keeps and restores its link.
#pragma once

#include "platform/net/websocket/IWebSocket.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Net {

struct HubConnectionOptions {
    // The hub's address; the WebSocket opens on it directly (no negotiation round trip).
    std::string url;
    // Seconds of real time, on the main-thread dispatcher's steady clock.
    double connectTimeout = 30;
    double keepAliveInterval = 15;
    double serverTimeout = 30;
    // Entry n is the wait before reconnection attempt n (from 0); an empty entry, or the end of
    // the list, stops retrying. An empty list never reconnects.
    std::vector<std::optional<double>> reconnectDelays { 0.0, 2.0, 10.0, 30.0, std::nullopt };
    // Seconds a connection must have stayed open for its loss to start the delay list over; one
    // lost sooner takes the next entry, so a server that drops every connection at once is not
    // redialled without pause.
    double stableConnectionTime = 5;
    // Messages handed out per main-thread frame; the rest wait in order for the next frames, so a
    // flood cannot starve drawing. 0 hands out all at once.
    std::size_t maxMessagesPerFrame = 64;
    // Seconds the clean close handshake may take before the socket is dropped.
    double closeTimeout = 5;
    std::size_t maxMessageSize = 16 * 1024 * 1024;
    // Makes the transport of each attempt; a Beast WebSocket unless set.
    std::function<std::unique_ptr<IWebSocket>()> transportFactory;
};

} // namespace Platform::Net
