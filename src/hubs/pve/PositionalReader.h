// PositionalReader: reads a battle hub message list by position, each scalar through its text form.
#pragma once

#include "platform/json/Guid.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Models::PveHub {

// Failures are plain standard exceptions (out_of_range, invalid_argument, MsgpackTypeError); the
// message constructors wrap them in MsgpackSerializationException. Booleans parse only from
// "true"/"false" (any case), so an integer 1 is refused; every other scalar goes through its
// type's usual parser.
class PositionalReader {
public:
    explicit PositionalReader(Platform::Net::MsgpackValue const& msgpackObject);

    Platform::Net::MsgpackValue const& At(std::size_t index) const
    {
        if (index >= _items.size())
            OutOfRange(index);
        return _items[index];
    }
    Platform::Net::MsgpackValue::List const& ListAt(std::size_t index) const;

    std::int32_t Int32(std::size_t index) const;
    std::int64_t Int64(std::size_t index) const;
    double Double(std::size_t index) const;
    bool Bool(std::size_t index) const;
    std::string Text(std::size_t index) const;
    std::optional<std::string> NullableText(std::size_t index) const;
    Platform::Json::Guid Guid(std::size_t index) const;

    template<typename T>
    T Object(std::size_t index) const
    {
        return T(At(index));
    }

    template<typename T>
    std::vector<T> List(std::size_t index) const
    {
        auto const& items = ListAt(index);
        std::vector<T> out;
        out.reserve(items.size());
        for (auto const& item : items)
            out.emplace_back(item);
        return out;
    }

    // One element of a nested list (a board cell), by the same rule.
    static std::int32_t ToInt32(Platform::Net::MsgpackValue const& value);

    // The standard parsers, on a scalar's text form.
    static std::int32_t ParseInt32(std::string const& text);
    static std::int64_t ParseInt64(std::string const& text);
    static double ParseDouble(std::string const& text);
    static bool ParseBool(std::string const& text);

private:
    [[noreturn]] void OutOfRange(std::size_t index) const;
    std::string ScalarText(std::size_t index) const;

    Platform::Net::MsgpackValue::List const& _items;
};

} // namespace Data::Models::PveHub
