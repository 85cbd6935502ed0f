// TestHubClient: a small blocking hub client over a Beast WebSocket for tests against a realm on loopback.
#pragma once

#include "platform/net/signalr/HubMessage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using TestHeaders = std::vector<std::pair<std::string, std::string>>;

// Every read waits at most a few seconds and then fails the test's call with an exception, so a
// silent server cannot hang the suite.
class TestHubClient {
public:
    // Connects, upgrades with the headers and completes the handshake.
    TestHubClient(std::uint16_t port, const std::string& path, const TestHeaders& headers);
    ~TestHubClient();

    // The HTTP status the server answers an upgrade with (101 when it accepts).
    static int UpgradeStatus(std::uint16_t port, const std::string& path, const TestHeaders& headers);

    void Invoke(std::optional<std::string> id, const std::string& target, Platform::Net::MsgpackValue::List args);
    void SendRaw(const std::vector<std::uint8_t>& bytes);
    // The next message other than a ping; nothing once the server has closed the socket.
    std::optional<Platform::Net::HubMessage> Next();
    // Skips messages until an invocation of `target` and returns its first argument.
    Platform::Net::MsgpackValue NextEvent(const std::string& target);
    // Reads until the socket closes; true when it did.
    bool WaitClosed();

private:
    struct State;
    std::unique_ptr<State> _state;
};
