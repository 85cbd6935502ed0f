// MsgpackValue: one decoded MessagePack value (scalars, texts, binary, lists, maps) as hub arguments carry them.
#pragma once

#include "platform/net/signalr/MsgpackAllocator.h"

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Net {

// Raised when a value is read as a kind it does not hold (a text read as a list, and so on).
class MsgpackTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value tree with no tie to the wire library: the codec builds it, hub handlers read it.
// Integers keep their full width: a negative or small value is an int64, and only values above
// INT64_MAX are held as uint64, so equal numbers always compare equal.
class MsgpackValue {
public:
    using List = std::vector<MsgpackValue, MsgpackAllocator<MsgpackValue>>;
    using Map = std::vector<std::pair<MsgpackValue, MsgpackValue>>;
    using Binary = std::vector<std::uint8_t>;

    enum class Kind { Nil, Boolean, Integer, Float, Text, Binary, List, Map };

    MsgpackValue() = default;
    MsgpackValue(std::nullptr_t) { }
    MsgpackValue(bool value) : _value(value) { }
    template<std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    MsgpackValue(T value) : _value(Integer(value)) { }
    MsgpackValue(double value) : _value(value) { }
    MsgpackValue(float value) : _value(static_cast<double>(value)) { }
    MsgpackValue(char const* text) : _value(std::string(text)) { }
    MsgpackValue(std::string text) : _value(std::move(text)) { }
    MsgpackValue(std::string_view text) : _value(std::string(text)) { }
    MsgpackValue(Binary bytes) : _value(std::move(bytes)) { }
    MsgpackValue(List list) : _value(std::move(list)) { }
    MsgpackValue(Map map) : _value(std::move(map)) { }

    Kind GetKind() const;
    bool IsNil() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsBoolean() const { return std::holds_alternative<bool>(_value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_value) || std::holds_alternative<std::uint64_t>(_value); }
    bool IsFloat() const { return std::holds_alternative<double>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    bool IsBinary() const { return std::holds_alternative<Binary>(_value); }
    bool IsList() const { return std::holds_alternative<List>(_value); }
    bool IsMap() const { return std::holds_alternative<Map>(_value); }
    // True when the integer does not fit an int64 (and so is held as uint64).
    bool IsLargeUnsigned() const { return std::holds_alternative<std::uint64_t>(_value); }

    // Strict accessors: each throws MsgpackTypeError when the value is of another kind or,
    // for integers, out of the asked range.
    bool AsBoolean() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    double AsDouble() const; // integers widen to double
    std::string const& AsText() const;
    std::string& AsText();
    Binary const& AsBinary() const;
    List const& AsList() const;
    List& AsList();
    Map const& AsMap() const;
    Map& AsMap();

    // The scalar's text form: integers in decimal, floats shortest round-trip, booleans "True" /
    // "False", a text as itself, nil as "". Lists and maps give their Render() form.
    std::string ToText() const;
    // A JSON-like rendering for logs: null, true, 12, "text", [..], {..}, bin[3].
    std::string Render() const;
    void RenderTo(std::string& out) const;

    friend bool operator==(MsgpackValue const&, MsgpackValue const&) = default;

private:
    using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Binary, List, Map>;

    template<typename T>
    static Storage Integer(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::uint64_t)) {
            if (value > static_cast<std::uint64_t>(INT64_MAX))
                return Storage(std::in_place_index<3>, static_cast<std::uint64_t>(value));
        }
        return Storage(std::in_place_index<2>, static_cast<std::int64_t>(value));
    }

    Storage _value;
};

char const* ToString(MsgpackValue::Kind kind);

} // namespace Platform::Net
