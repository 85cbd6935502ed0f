// Value: a parsed JSON document that keeps every number's own text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Json {

// Object members keep their document order (names in a parallel list). Integers that fit 64 bits
// are kept as integers; every other number is kept as the text it was written with, so a decimal
// amount is never squeezed through a double.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Number, String, Array, Object };

    // Documents nested deeper than this are refused by Parse: every reader of a tree walks it
    // recursively, and no answer of the servers comes near it.
    static constexpr std::size_t MaxDepth = 128;

    Value() noexcept = default;
    Value(Value const&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(Value const&) = default;
    Value& operator=(Value&&) noexcept = default;
    // Frees nested containers without recursion, so no tree can exhaust the stack.
    ~Value()
    {
        if (!_items.empty())
            FreeItems();
    }
    static Value MakeBool(bool value);
    static Value MakeInteger(std::int64_t value);
    static Value MakeUnsigned(std::uint64_t value);
    static Value MakeNumber(std::string text);
    static Value MakeString(std::string text);
    static Value MakeArray();
    static Value MakeObject();

    // Throws JsonError with the parser's message when the text is not one JSON value, or when
    // its containers nest deeper than MaxDepth.
    static Value Parse(std::string_view text);

    Kind GetKind() const noexcept { return _kind; }
    bool IsNull() const noexcept { return _kind == Kind::Null; }
    bool IsObject() const noexcept { return _kind == Kind::Object; }
    bool IsArray() const noexcept { return _kind == Kind::Array; }
    bool GetBool() const noexcept { return _bool; }
    std::int64_t GetInteger() const noexcept { return _integer; }
    std::uint64_t GetUnsigned() const noexcept { return _unsigned; }
    // The content of a string, or the text of a number.
    std::string const& Text() const noexcept { return _text; }

    // Array items, or object member values (in the order of Names()).
    std::vector<Value> const& Items() const noexcept { return _items; }
    std::vector<Value>& Items() noexcept { return _items; }
    std::vector<std::string> const& Names() const noexcept { return _names; }

    void Append(Value item) { _items.push_back(std::move(item)); }
    void Add(std::string name, Value value);

    // The member named exactly `name`, else the first whose name matches without regard to ASCII
    // case, else null. `hint` is where to start looking: members usually arrive in declaration
    // order, so a model's reader passes the position after its last hit.
    Value const* Find(std::string_view name, std::size_t& hint) const noexcept;
    Value const* Find(std::string_view name) const noexcept
    {
        std::size_t hint = 0;
        return Find(name, hint);
    }

    // Compact JSON text.
    std::string Dump() const;

private:
    friend class DomBuilder;

    void FreeItems() noexcept;

    Kind _kind = Kind::Null;
    bool _bool = false;
    std::int64_t _integer = 0;
    std::uint64_t _unsigned = 0;
    std::string _text;
    std::vector<Value> _items;
    std::vector<std::string> _names;
};

} // namespace Platform::Json
