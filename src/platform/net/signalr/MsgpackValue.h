// MsgpackValue: one decoded MessagePack value (scalars, texts, binary, lists, maps) as hub arguments carry them.
#pragma once

#include "platform/net/signalr/MsgpackAllocator.h"

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <new>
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

    MsgpackValue() noexcept { }
    MsgpackValue(std::nullptr_t) noexcept { }
    MsgpackValue(bool value) noexcept
        : _tag(Tag::Boolean)
    {
        _scalar.boolean = value;
    }
    template<std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) MsgpackValue(T value)
    noexcept
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::uint64_t)) {
            if (value > static_cast<std::uint64_t>(INT64_MAX)) {
                _tag = Tag::UnsignedInteger;
                _scalar.unsignedInteger = static_cast<std::uint64_t>(value);
                return;
            }
        }
        _tag = Tag::Integer;
        _scalar.integer = static_cast<std::int64_t>(value);
    }
    MsgpackValue(double value) noexcept
        : _tag(Tag::Float)
    {
        _scalar.floating = value;
    }
    MsgpackValue(float value) noexcept
        : MsgpackValue(static_cast<double>(value))
    {
    }
    MsgpackValue(char const* text)
        : MsgpackValue(std::string(text))
    {
    }
    MsgpackValue(std::string text)
        : _tag(Tag::Text)
    {
        new (&_text) std::string(std::move(text));
    }
    MsgpackValue(std::string_view text)
        : MsgpackValue(std::string(text))
    {
    }
    MsgpackValue(Binary bytes)
        : _tag(Tag::Binary)
    {
        new (&_binary) Binary(std::move(bytes));
    }
    MsgpackValue(List list)
        : _tag(Tag::List)
    {
        new (&_list) List(std::move(list));
    }
    MsgpackValue(Map map);

    // Scalars are copied and dropped without a call; only texts, binary, lists and maps need one.
    MsgpackValue(MsgpackValue const& other)
    {
        if (other.IsHeavy())
            CopyHeavy(other);
        else
            TakeScalar(other);
    }
    MsgpackValue(MsgpackValue&& other) noexcept
    {
        if (other.IsHeavy())
            MoveHeavy(std::move(other));
        else
            TakeScalar(other);
    }
    MsgpackValue& operator=(MsgpackValue const& other)
    {
        if (this != &other) {
            MsgpackValue copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    MsgpackValue& operator=(MsgpackValue&& other) noexcept
    {
        if (this != &other) {
            Reset();
            if (other.IsHeavy())
                MoveHeavy(std::move(other));
            else
                TakeScalar(other);
        }
        return *this;
    }
    ~MsgpackValue() { Reset(); }

    Kind GetKind() const;
    bool IsNil() const { return _tag == Tag::Nil; }
    bool IsBoolean() const { return _tag == Tag::Boolean; }
    bool IsInteger() const { return _tag == Tag::Integer || _tag == Tag::UnsignedInteger; }
    bool IsFloat() const { return _tag == Tag::Float; }
    bool IsText() const { return _tag == Tag::Text; }
    bool IsBinary() const { return _tag == Tag::Binary; }
    bool IsList() const { return _tag == Tag::List; }
    bool IsMap() const { return _tag == Tag::Map; }
    // True when the integer does not fit an int64 (and so is held as uint64).
    bool IsLargeUnsigned() const { return _tag == Tag::UnsignedInteger; }

    // Strict accessors: each throws MsgpackTypeError when the value is of another kind or,
    // for integers, out of the asked range.
    bool AsBoolean() const;
    std::int64_t AsInt64() const
    {
        if (_tag == Tag::Integer)
            return _scalar.integer;
        return AsInt64Slow();
    }
    std::uint64_t AsUInt64() const;
    double AsDouble() const; // integers widen to double
    std::string const& AsText() const;
    std::string& AsText();
    Binary const& AsBinary() const;
    List const& AsList() const
    {
        if (_tag != Tag::List)
            WrongKind("a list");
        return _list;
    }
    List& AsList()
    {
        if (_tag != Tag::List)
            WrongKind("a list");
        return _list;
    }
    Map const& AsMap() const;
    Map& AsMap();

    // The scalar's text form: integers in decimal, floats shortest round-trip, booleans "True" /
    // "False", a text as itself, nil as "". Lists and maps give their Render() form.
    std::string ToText() const;
    // A JSON-like rendering for logs: null, true, 12, "text", [..], {..}, bin[3].
    std::string Render() const;
    void RenderTo(std::string& out) const;

    friend bool operator==(MsgpackValue const& a, MsgpackValue const& b);

private:
    enum class Tag : std::uint8_t { Nil, Boolean, Integer, UnsignedInteger, Float, Text, Binary, List, Map };

    bool IsHeavy() const { return _tag >= Tag::Text; }
    void TakeScalar(MsgpackValue const& other) noexcept
    {
        _tag = other._tag;
        _scalar = other._scalar;
    }
    void Reset() noexcept
    {
        if (IsHeavy())
            DestroyHeavy();
        _tag = Tag::Nil;
    }
    void CopyHeavy(MsgpackValue const& other);
    void MoveHeavy(MsgpackValue&& other) noexcept;
    void DestroyHeavy() noexcept;
    void DestroyContainer() noexcept;
    void TakeOutNestedContainers() noexcept;
    std::int64_t AsInt64Slow() const;
    [[noreturn]] void WrongKind(char const* wanted) const;

    Tag _tag = Tag::Nil;
    union Scalar {
        bool boolean;
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double floating;
    };
    union {
        Scalar _scalar {};
        std::string _text;
        Binary _binary;
        List _list;
        Map _map;
    };
};

char const* ToString(MsgpackValue::Kind kind);

} // namespace Platform::Net
