// Value: construction, the parser front (nlohmann's SAX reader) and member lookup.
#include "platform/json/Value.h"

#include "platform/json/JsonError.h"
#include "platform/json/Writer.h"
#include "platform/text/Ascii.h"

#include <nlohmann/json.hpp>

namespace Platform::Json {

Value Value::MakeBool(bool value)
{
    Value v;
    v._kind = Kind::Bool;
    v._bool = value;
    return v;
}

Value Value::MakeInteger(std::int64_t value)
{
    Value v;
    v._kind = Kind::Integer;
    v._integer = value;
    return v;
}

Value Value::MakeUnsigned(std::uint64_t value)
{
    Value v;
    v._kind = Kind::Unsigned;
    v._unsigned = value;
    return v;
}

// Keeps the number as its source text, so no digit is lost to a double on the way to a Decimal or
// back to JSON.
Value Value::MakeNumber(std::string text)
{
    Value v;
    v._kind = Kind::Number;
    v._text = std::move(text);
    return v;
}

Value Value::MakeString(std::string text)
{
    Value v;
    v._kind = Kind::String;
    v._text = std::move(text);
    return v;
}

Value Value::MakeArray()
{
    Value v;
    v._kind = Kind::Array;
    return v;
}

Value Value::MakeObject()
{
    Value v;
    v._kind = Kind::Object;
    return v;
}

// Takes nested containers apart with a loop instead of recursion, so deep nesting does not use up
// the call stack.
void Value::FreeItems() noexcept
{
    bool nested = false;
    for (auto const& item : _items)
        if (!item._items.empty()) {
            nested = true;
            break;
        }
    // With no grandchildren, ordinary destruction goes just one level down, and the pending list
    // need not be allocated.
    if (!nested)
        return;
    // Each container's items are moved out to a list of pending item lists before it goes, so
    // every destructor run below meets only emptied children.
    std::vector<std::vector<Value>> pending;
    try {
        pending.push_back(std::move(_items));
        while (!pending.empty()) {
            // Moved to a local first, because pop_back destroys the slot and the pushes below may
            // reallocate `pending`.
            std::vector<Value> items = std::move(pending.back());
            pending.pop_back();
            for (auto& item : items)
                if (!item._items.empty())
                    pending.push_back(std::move(item._items));
        }
    } catch (...) {
        // Out of memory for the list: what is left is freed the recursive way.
    }
}

// Names and items run in parallel: the name at an index belongs to the item at the same index, and
// Find relies on it.
void Value::Add(std::string name, Value value)
{
    _names.push_back(std::move(name));
    _items.push_back(std::move(value));
}

// Looks for an exact match from `hint` onwards, wrapping round once, and only then ignores case.
// When members arrive in the order they are asked for, each lookup succeeds on its first
// comparison.
Value const* Value::Find(std::string_view name, std::size_t& hint) const noexcept
{
    std::size_t const count = _names.size();
    if (count == 0)
        return nullptr;
    // The hint is one past the last match, so it equals the count after the final member was
    // found, and it wraps to the start here.
    if (hint >= count)
        hint = 0;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t const i = (hint + k) % count;
        if (_names[i] == name) {
            hint = i + 1;
            return &_items[i];
        }
    }
    // An exact match anywhere wins over this pass. It starts from the first member and leaves the
    // hint unchanged.
    for (std::size_t i = 0; i < count; ++i)
        if (Platform::Text::EqualsIgnoreAsciiCase(_names[i], name))
            return &_items[i];
    return nullptr;
}

// Receives nlohmann's SAX events and grows the tree. The stack holds the open containers; only the
// top one is appended to, so pointers to the ones below stay valid.
class DomBuilder {
public:
    using Json = nlohmann::json;

    explicit DomBuilder(Value& root)
        : _root(root)
    {
    }

    // Put returns a pointer that is never null, which converts to true and tells the parser to go
    // on; returning false from a handler stops it.
    bool null() { return Put(Value()); }
    bool boolean(bool value) { return Put(Value::MakeBool(value)); }
    bool number_integer(Json::number_integer_t value) { return Put(Value::MakeInteger(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(Value::MakeUnsigned(value)); }
    // The parsed double is ignored in favour of the literal text.
    bool number_float(Json::number_float_t, Json::string_t const& text) { return Put(Value::MakeNumber(text)); }
    bool string(Json::string_t& value) { return Put(Value::MakeString(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Value::MakeObject()); }
    bool key(Json::string_t& name)
    {
        // Held until the member's value arrives. A nested container takes its name when it opens,
        // before its own keys can overwrite this.
        _key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const& error)
    {
        _error = error.what();
        return false;
    }

    std::string const& Error() const { return _error; }

private:
    // Stores the value as the root or in the innermost open container. The returned pointer stays
    // good until that same container is appended to again, which cannot happen while a child is
    // open.
    Value* Put(Value value)
    {
        if (_stack.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Value& top = *_stack.back();
        if (top._kind == Value::Kind::Object) {
            // The name goes in together with its item, keeping both lists in step.
            top._names.push_back(std::move(_key));
            _key.clear();
        }
        top._items.push_back(std::move(value));
        return &top._items.back();
    }
    bool Open(Value container)
    {
        // Checked before Put, so a container that is too deep is never attached. The limit also
        // bounds the recursion of DumpInto for parsed documents.
        if (_stack.size() >= Value::MaxDepth) {
            _error = "JSON nested deeper than " + std::to_string(Value::MaxDepth) + " levels";
            return false;
        }
        _stack.push_back(Put(std::move(container)));
        return true;
    }
    bool Close()
    {
        _stack.pop_back();
        return true;
    }

    Value& _root;
    std::vector<Value*> _stack;
    std::string _key;
    std::string _error;
};

Value Value::Parse(std::string_view text)
{
    Value root;
    DomBuilder builder(root);
    // The last two arguments make text after the document an error and do not permit comments.
    bool const ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, false);
    // The path is empty because no member is being read yet, so JsonError keeps the message
    // without a path suffix.
    if (!ok)
        throw JsonError(builder.Error().empty() ? "invalid JSON" : builder.Error(), "");
    return root;
}

namespace {

// Walks the tree depth first and writes compact JSON, with members in stored order and duplicate
// names kept.
void DumpInto(Value const& value, Writer& out)
{
    switch (value.GetKind()) {
    case Value::Kind::Null:
        out.Null();
        break;
    case Value::Kind::Bool:
        out.Bool(value.GetBool());
        break;
    case Value::Kind::Integer:
        out.Integer(value.GetInteger());
        break;
    case Value::Kind::Unsigned:
        out.Unsigned(value.GetUnsigned());
        break;
    case Value::Kind::Number:
        // Written as it was read, so 5.00 does not turn into 5.
        out.Raw(value.Text());
        break;
    case Value::Kind::String:
        out.String(value.Text());
        break;
    case Value::Kind::Array:
        out.Char('[');
        for (std::size_t i = 0; i < value.Items().size(); ++i) {
            if (i)
                out.Char(',');
            DumpInto(value.Items()[i], out);
        }
        out.Char(']');
        break;
    case Value::Kind::Object:
        out.Char('{');
        for (std::size_t i = 0; i < value.Items().size(); ++i) {
            if (i)
                out.Char(',');
            out.Name(value.Names()[i]);
            DumpInto(value.Items()[i], out);
        }
        out.Char('}');
        break;
    }
}

} // namespace

std::string Value::Dump() const
{
    Writer out;
    DumpInto(*this, out);
    return out.Take();
}

} // namespace Platform::Json
