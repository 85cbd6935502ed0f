// PositionalBinder: the scalars' text-form parsers, and the failures named by their path.
#include "hubs/pve/PositionalBinder.h"

#include "platform/text/Ascii.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace Data::Models::PveHub {

using Platform::Net::MsgpackValue;

namespace {

// Converts values that did not arrive in the kind a member wants, and reports what cannot be read.
// The scalar readers take the value's text through TextOf, which rejects nil, and the numeric and
// boolean ones trim it here and must use all of what remains. Failures go through ReadPath::Fail,
// where the exception type tells the cause: a missing element, an integer out of range, a wrong
// kind or unreadable text. Code after Fail counts on it not returning.
std::string_view Trim(std::string_view view)
{
    // The cast keeps bytes above 127 from reaching isspace as negative values, which is undefined.
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front())))
        view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back())))
        view.remove_suffix(1);
    return view;
}

// The text form of a scalar that is not of the wanted kind; nil has none.
std::string TextOf(MsgpackValue const& value, ReadPath const& path, char const* wanted)
{
    if (value.IsNil())
        path.Fail<std::invalid_argument>(std::string("nil where ") + wanted + " is required");
    return value.ToText();
}

template<typename T> T ParseInteger(MsgpackValue const& value, ReadPath const& path, char const* type)
{
    // Kept as a named local because view points into it; error messages also quote it untrimmed.
    auto const text = TextOf(value, path, type);
    auto view = Trim(text);
    // from_chars accepts a minus but no plus, so " +42 " is read as 42.
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    T result {};
    auto const [end, error] = std::from_chars(view.data(), view.data() + view.size(), result);
    // Tested before the general error, so for 32 bits "2147483648" is an overflow, while "12a"
    // fails below because end stops at the 'a'.
    if (error == std::errc::result_out_of_range)
        path.Fail<std::overflow_error>("'" + text + "' does not fit " + type);
    if (error != std::errc() || end != view.data() + view.size() || view.empty())
        path.Fail<std::invalid_argument>("'" + text + "' is not " + type);
    return result;
}

} // namespace

namespace Detail {

void NotAList(MsgpackValue const& value, ReadPath const& path)
{
    if (value.IsNil())
        path.Fail<std::invalid_argument>("nil where a list is required");
    path.Fail<Platform::Net::MsgpackTypeError>(std::string(ToString(value.GetKind())) + " where a list is required");
}

void Missing(ReadPath const& path, std::size_t size)
{
    path.Fail<std::out_of_range>("missing, the array has " + std::to_string(size) + (size == 1 ? " element" : " elements"));
}

} // namespace Detail

std::int32_t PositionalBinder<std::int32_t>::ByText(MsgpackValue const& value, ReadPath const& path)
{
    return ParseInteger<std::int32_t>(value, path, "a 32-bit integer");
}

std::int64_t PositionalBinder<std::int64_t>::ByText(MsgpackValue const& value, ReadPath const& path)
{
    return ParseInteger<std::int64_t>(value, path, "a 64-bit integer");
}

double PositionalBinder<double>::ByText(MsgpackValue const& value, ReadPath const& path)
{
    auto const text = TextOf(value, path, "a number");
    auto view = Trim(text);
    if (!view.empty() && view.front() == '+')
        view.remove_prefix(1);
    double result = 0;
    // Ignores the locale: "1.5" parses everywhere, "1,5" stops at the comma and fails. A number
    // out of range gets the same error as bad text.
    auto const [end, error] = std::from_chars(view.data(), view.data() + view.size(), result);
    if (error != std::errc() || end != view.data() + view.size() || view.empty())
        path.Fail<std::invalid_argument>("'" + text + "' is not a number");
    return result;
}

bool PositionalBinder<bool>::ByText(MsgpackValue const& value, ReadPath const& path)
{
    auto const text = TextOf(value, path, "a boolean");
    auto const view = Trim(text);
    // Only the two words count, in either case; "1" is rejected.
    if (Platform::Text::EqualsIgnoreAsciiCase(view, "true"))
        return true;
    if (Platform::Text::EqualsIgnoreAsciiCase(view, "false"))
        return false;
    path.Fail<std::invalid_argument>("'" + text + "' is not a boolean");
}

std::string PositionalBinder<std::string>::ByText(MsgpackValue const& value, ReadPath const& path)
{
    // Not trimmed, so spaces around a text are kept.
    return TextOf(value, path, "a text");
}

void PositionalBinder<Platform::Json::Guid>::Read(MsgpackValue const& value, Platform::Json::Guid& out, ReadPath const& path)
{
    auto const text = TextOf(value, path, "a GUID");
    auto parsed = Platform::Json::Guid::TryParse(text);
    if (!parsed)
        path.Fail<std::invalid_argument>("'" + text + "' is not a GUID");
    // Reached only after a successful parse, so a failure leaves out unchanged.
    out = *parsed;
}

void PositionalBinder<HeroStats>::Read(MsgpackValue const& value, HeroStats& out, ReadPath const& path)
{
    auto const& items = Detail::ListOf(value, path);
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Extends the path with the index, so a nil stat is reported at its own position.
        ReadPath const element(path, i);
        texts.push_back(TextOf(items[i], element, "a 32-bit integer"));
    }
    out = HeroStats::FromPositional(texts);
}

} // namespace Data::Models::PveHub
