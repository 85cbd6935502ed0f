// RestCall: one REST call as an endpoint sees it (player, body, language, time), with body readers.
#pragma once

#include "realm/game/EconomyRandom.h"
#include "realm/http/HttpMessage.h"
#include "realm/rules/Language.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Realm::Api {

class ResponseCache;

// Malformed input: answered 400 with an envelope error.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RestCall {
    Http::HttpRequest const& request;
    std::string userId;
    nlohmann::json body; // null when the request had no body
    Rules::Language language = Rules::Language::English;
    std::int64_t nowUnix = 0;
    // Set by a handler that writes its data as JSON text itself; the returned value is then unused.
    std::optional<std::string> rawData;
    ResponseCache* cache = nullptr;
    Game::EconomyRandom* economy = nullptr;

    // The economy's random source, held for the rest of the call.
    Game::EconomyRandom::Lease Economy() const;

    // The body as an object; a missing body counts as {} only when allowEmpty.
    nlohmann::json const& Object(bool allowEmpty = false) const;
    std::string Guid(char const* member) const;
    std::optional<std::string> OptionalGuid(char const* member) const;
    std::string Text(char const* member) const;
    std::optional<std::string> OptionalText(char const* member) const;
    double Number(char const* member) const;
    std::optional<std::int64_t> OptionalInteger(char const* member) const;
    std::vector<std::string> GuidList(char const* member) const;
};

} // namespace Realm::Api
