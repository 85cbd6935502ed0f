// JWTService: the payload's "exp" against the clock, less the renewal margin.
#include "core/JWTService.h"

#include "core/CustomLogger.h"
#include "core/JsonWebToken.h"
#include "platform/text/Ascii.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace Data {

namespace {

// The claim by its exact name, else by any letter case (the reading rule of every model).
nlohmann::json const* FindMember(nlohmann::json const& object, std::string_view name)
{
    if (auto const exact = object.find(name); exact != object.end())
        return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (Platform::Text::EqualsIgnoreAsciiCase(it.key(), name))
            return &*it;
    return nullptr;
}

std::int64_t ReadExp(nlohmann::json const& value)
{
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // A whole-number text converts as well; anything else is not a 64-bit integer.
    if (value.is_string()) {
        auto const& text = value.get_ref<std::string const&>();
        std::int64_t result = 0;
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return result;
    }
    throw std::invalid_argument("Error converting value " + value.dump() + " of claim 'exp' to a 64-bit integer");
}

std::optional<JWTService::JwtToken> ReadToken(std::string const& payload)
{
    if (payload.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::nullopt;
    auto const json = nlohmann::json::parse(payload);
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object())
        throw std::invalid_argument(std::string("Token payload is a JSON ") + json.type_name() + ", not an object");
    JWTService::JwtToken token;
    if (auto const* exp = FindMember(json, "exp"))
        token.exp = ReadExp(*exp);
    return token;
}

// The dates a calendar of years 1 to 9999 can hold.
constexpr std::int64_t earliestExp = -62135596800;
constexpr std::int64_t latestExp = 253402300799;

} // namespace

bool JWTService::IsJwtExpired(std::string accessToken)
{
    try {
        auto const payload = JWT::JsonWebToken::Decode(accessToken, std::string(), false);
        auto const token = ReadToken(payload);
        if (!token)
            return true;
        if (token->exp < earliestExp || token->exp > latestExp)
            throw std::out_of_range("Claim 'exp' " + std::to_string(token->exp) + " is outside the representable date range");
        // In whole seconds: the clock's nanoseconds span only the years 1677 to 2262.
        std::int64_t const renewAt = token->exp - ExpiryMargin.count();
        auto const sinceEpoch = _now() - JWT::JsonWebToken::UnixEpoch;
        auto const seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
        return seconds.count() > renewAt || (seconds.count() == renewAt && sinceEpoch > seconds);
    } catch (std::exception const& e) {
        LoggerUtils::CustomLogger::LogWarning(std::string("Failed to decode jwt: ") + e.what());
    } catch (...) {
        LoggerUtils::CustomLogger::LogWarning("Failed to decode jwt: unknown error");
    }
    return true;
}

} // namespace Data
