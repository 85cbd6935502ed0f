// UpgradeContext: a connection handed over for a WebSocket upgrade (stream, parsed request, headers).
#pragma once

#include "realm/http/HttpMessage.h"

#include <utility>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/core/flat_buffer.hpp>

namespace Realm::Http {

// The receiver accepts the WebSocket with `websocket::stream<tcp_stream> ws(std::move(stream));
// ws.async_accept(beastRequest, ...)`. Bytes the front had already read past the request are in
// `buffer` (normally empty for an upgrade).
struct UpgradeContext {
    boost::beast::tcp_stream stream;
    boost::beast::http::request<boost::beast::http::string_body> beastRequest;
    boost::beast::flat_buffer buffer;
    HttpRequest request; // lower-case headers, decoded path, query
};

} // namespace Realm::Http
