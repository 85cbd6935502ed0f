// HandshakeProtocol: writing and reading the handshake texts with nlohmann-json.
#include "platform/net/signalr/HandshakeProtocol.h"

#include "platform/net/signalr/HubProtocolError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform::Net {

namespace {

// The JSON object before the separator, or nothing while the separator is still to come.
std::optional<nlohmann::json> TakeRecord(std::span<std::uint8_t const> bytes, std::size_t& consumed)
{
    auto const end = std::find(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(HandshakeProtocol::RecordSeparator));
    if (end == bytes.end()) {
        // Exactly 4096 bytes may still wait, because the separator could be the next byte; with
        // more, no valid record can follow.
        if (bytes.size() > HandshakeProtocol::MaxSize)
            throw HubProtocolError("handshake larger than " + std::to_string(HandshakeProtocol::MaxSize) + " bytes");
        return std::nullopt;
    }
    std::string_view const text(reinterpret_cast<char const*>(bytes.data()), static_cast<std::size_t>(end - bytes.begin()));
    // The separator may arrive in the same read as an overlong text. Only the bytes before it
    // count, not the messages behind it.
    if (text.size() > HandshakeProtocol::MaxSize)
        throw HubProtocolError("handshake larger than " + std::to_string(HandshakeProtocol::MaxSize) + " bytes");
    // The false turns off the parser's own exceptions; bad input comes back as a discarded value
    // and is reported as HubProtocolError.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw HubProtocolError("handshake is not a JSON object");
    // Counts the separator too: "{}" and its separator give 3. While the record is incomplete,
    // consumed is left untouched.
    consumed = text.size() + 1;
    return json;
}

} // namespace

std::string HandshakeProtocol::WriteRequest(std::string_view protocol, int version)
{
    // Keeps the keys in the order they are added, protocol first.
    nlohmann::ordered_json json;
    json["protocol"] = protocol;
    json["version"] = version;
    return json.dump() + RecordSeparator;
}

std::string HandshakeProtocol::WriteResponse(std::optional<std::string> const& error)
{
    // Only a missing error means acceptance; an empty string is still written as an error and read
    // back as one.
    if (!error)
        return std::string("{}") + RecordSeparator;
    nlohmann::json json;
    json["error"] = *error;
    return json.dump() + RecordSeparator;
}

std::optional<HandshakeRequest> HandshakeProtocol::TryParseRequest(std::span<std::uint8_t const> bytes, std::size_t& consumed)
{
    auto json = TakeRecord(bytes, consumed);
    if (!json)
        return std::nullopt;
    auto const protocol = json->find("protocol");
    auto const version = json->find("version");
    // The end tests come first, as a missing key must not be dereferenced. A version of 1.0 or "1"
    // is refused.
    if (protocol == json->end() || !protocol->is_string() || version == json->end() || !version->is_number_integer())
        throw HubProtocolError("handshake request needs a protocol name and an integer version");
    return HandshakeRequest { protocol->get<std::string>(), version->get<int>() };
}

std::optional<HandshakeResponse> HandshakeProtocol::TryParseResponse(std::span<std::uint8_t const> bytes, std::size_t& consumed)
{
    auto json = TakeRecord(bytes, consumed);
    if (!json)
        return std::nullopt;
    HandshakeResponse response;
    // A missing or null error means accepted. Anything but a string is kept as its JSON text, so
    // {"error":42} gives "42".
    if (auto const error = json->find("error"); error != json->end() && !error->is_null())
        response.error = error->is_string() ? error->get<std::string>() : error->dump();
    return response;
}

} // namespace Platform::Net
