// RestCall: strict readers; a member of the wrong type is a 400, never a silent default.
#include "realm/api/RestCall.h"

#include "realm/common/Ids.h"

namespace Realm::Api {

using nlohmann::json;

namespace {
// Reads typed members from a call's JSON body and throws BadRequest, which Router answers with a
// 400, when one has the wrong type. The readers get the body through Object and look members up
// with Member, which gives nullptr for an absent member and for an explicit null alike. The
// optional readers pass that on as nullopt and the required ones refuse it, while Number gives 0
// and GuidList an empty list.
json const* Member(json const& object, char const* name)
{
    auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}
} // namespace

Game::EconomyRandom::Lease RestCall::Economy() const
{
    // Not a BadRequest: the client cannot cause this, so it passes Rest's handlers and ends as a
    // 500 in Router::Handle.
    if (!economy)
        throw std::logic_error("This call has no economy random source.");
    return economy->Hold();
}

json const& RestCall::Object(bool allowEmpty) const
{
    // Static because a reference is returned; an ordinary local would be gone before the caller
    // could read it.
    static json const empty = json::object();
    if (body.is_null()) {
        if (allowEmpty)
            return empty;
        throw BadRequest("A JSON object is required as the request body.");
    }
    if (!body.is_object())
        throw BadRequest("The request body must be a JSON object.");
    return body;
}

std::string RestCall::Guid(char const* member) const
{
    auto value = OptionalGuid(member);
    if (!value)
        throw BadRequest(std::string("\"") + member + "\" is required.");
    return *value;
}

std::optional<std::string> RestCall::OptionalGuid(char const* member) const
{
    // With a missing body treated as {}, a required member is reported by its name rather than as
    // a missing body.
    json const* value = Member(Object(true), member);
    if (!value)
        return std::nullopt;
    if (!value->is_string() || !Ids::IsGuid(value->get<std::string>()))
        throw BadRequest(std::string("\"") + member + "\" must be a GUID.");
    return Ids::NormalizeGuid(value->get<std::string>());
}

std::string RestCall::Text(char const* member) const
{
    auto value = OptionalText(member);
    if (!value)
        throw BadRequest(std::string("\"") + member + "\" is required.");
    return *value;
}

std::optional<std::string> RestCall::OptionalText(char const* member) const
{
    json const* value = Member(Object(true), member);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw BadRequest(std::string("\"") + member + "\" must be a string.");
    return value->get<std::string>();
}

double RestCall::Number(char const* member) const
{
    json const* value = Member(Object(true), member);
    if (!value)
        return 0;
    // Accepts integers as well as fractions, so 5 and 5.0 give the same result.
    if (!value->is_number())
        throw BadRequest(std::string("\"") + member + "\" must be a number.");
    return value->get<double>();
}

std::optional<std::int64_t> RestCall::OptionalInteger(char const* member) const
{
    json const* value = Member(Object(true), member);
    if (!value)
        return std::nullopt;
    // The parser stores 3.0 as a floating-point value, so it is refused here although it is whole;
    // 3 passes.
    if (!value->is_number_integer())
        throw BadRequest(std::string("\"") + member + "\" must be an integer.");
    return value->get<std::int64_t>();
}

std::vector<std::string> RestCall::GuidList(char const* member) const
{
    json const* value = Member(Object(true), member);
    std::vector<std::string> ids;
    if (!value)
        return ids;
    if (!value->is_array())
        throw BadRequest(std::string("\"") + member + "\" must be a list of GUIDs.");
    for (auto const& element : *value) {
        // One bad element refuses the whole list; nothing is skipped.
        if (!element.is_string() || !Ids::IsGuid(element.get<std::string>()))
            throw BadRequest(std::string("\"") + member + "\" must be a list of GUIDs.");
        ids.push_back(Ids::NormalizeGuid(element.get<std::string>()));
    }
    return ids;
}

} // namespace Realm::Api
