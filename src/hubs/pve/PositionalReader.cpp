// PositionalReader: bounds, nil checks and the scalar parsers.
#include "hubs/pve/PositionalReader.h"

#include <cctype>
#include <climits>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace Data::Models::PveHub {

using Platform::Net::MsgpackValue;

namespace {

std::string_view Trim(std::string const& text)
{
    std::string_view view(text);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
        view.remove_suffix(1);
    return view;
}

template<typename T>
T ParseInteger(std::string const& text, char const* type)
{
    auto view = Trim(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    T value {};
    auto const [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error == std::errc::result_out_of_range)
        throw std::overflow_error("'" + text + "' does not fit " + type);
    if (error != std::errc() || end != view.data() + view.size() || view.empty())
        throw std::invalid_argument("'" + text + "' is not " + type);
    return value;
}

} // namespace

PositionalReader::PositionalReader(MsgpackValue const& msgpackObject) : _items(msgpackObject.AsList()) { }

void PositionalReader::OutOfRange(std::size_t index) const
{
    throw std::out_of_range("no element at position " + std::to_string(index) + " of " + std::to_string(_items.size()));
}

MsgpackValue::List const& PositionalReader::ListAt(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsNil())
        throw std::invalid_argument("nil at position " + std::to_string(index));
    return value.AsList();
}

std::string PositionalReader::ScalarText(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsNil())
        throw std::invalid_argument("nil at position " + std::to_string(index));
    return value.ToText();
}

// Each scalar reads as its text form would parse. Where the value's own kind already gives that
// result (an integer for an integer field, a boolean for a boolean one), it is taken directly,
// without printing and parsing it again; every other kind goes through the text.
std::int32_t PositionalReader::ToInt32(MsgpackValue const& value)
{
    if (value.IsInteger() && !value.IsLargeUnsigned()) {
        auto const wide = value.AsInt64();
        if (wide < INT32_MIN || wide > INT32_MAX)
            throw std::overflow_error("'" + value.ToText() + "' does not fit a 32-bit integer");
        return static_cast<std::int32_t>(wide);
    }
    if (value.IsNil())
        throw std::invalid_argument("nil where a 32-bit integer is required");
    return ParseInt32(value.ToText());
}

std::int32_t PositionalReader::Int32(std::size_t index) const { return ToInt32(At(index)); }

std::int64_t PositionalReader::Int64(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsInteger() && !value.IsLargeUnsigned())
        return value.AsInt64();
    return ParseInt64(ScalarText(index));
}

double PositionalReader::Double(std::size_t index) const
{
    // Floats print in their shortest round-trip form, so the text would give back the same double.
    auto const& value = At(index);
    if (value.IsFloat())
        return value.AsDouble();
    return ParseDouble(ScalarText(index));
}

bool PositionalReader::Bool(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsBoolean())
        return value.AsBoolean();
    return ParseBool(ScalarText(index));
}

std::string PositionalReader::Text(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsText())
        return value.AsText();
    return ScalarText(index);
}

std::optional<std::string> PositionalReader::NullableText(std::size_t index) const
{
    auto const& value = At(index);
    if (value.IsNil())
        return std::nullopt;
    return value.ToText();
}

Platform::Json::Guid PositionalReader::Guid(std::size_t index) const
{
    return Platform::Json::Guid::Parse(ScalarText(index));
}

std::int32_t PositionalReader::ParseInt32(std::string const& text) { return ParseInteger<std::int32_t>(text, "a 32-bit integer"); }
std::int64_t PositionalReader::ParseInt64(std::string const& text) { return ParseInteger<std::int64_t>(text, "a 64-bit integer"); }

double PositionalReader::ParseDouble(std::string const& text)
{
    auto view = Trim(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    double value = 0;
    auto const [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || view.empty())
        throw std::invalid_argument("'" + text + "' is not a number");
    return value;
}

bool PositionalReader::ParseBool(std::string const& text)
{
    auto const view = Trim(text);
    auto equals = [&](std::string_view word) {
        return view.size() == word.size()
            && std::equal(view.begin(), view.end(), word.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equals("true"))
        return true;
    if (equals("false"))
        return false;
    throw std::invalid_argument("'" + text + "' is not a boolean");
}

} // namespace Data::Models::PveHub
