// MsgpackValue: accessors, text form and log rendering.
#include "platform/net/signalr/MsgpackValue.h"

#include <charconv>
#include <limits>

namespace Platform::Net {

namespace {

// to_chars writes no terminator, so the text ends at result.ptr. The longest 64-bit integer takes
// 20 characters and the longest shortest-form double 24, so 32 bytes are enough and the error code
// is not looked at.
template<typename T> void AppendNumber(std::string& out, T value)
{
    char buffer[32];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Only quotes, backslashes and control characters are escaped. Bytes from 0x20 up are copied as
// they are, so UTF-8 sequences stay whole.
void AppendQuoted(std::string& out, std::string const& text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static char const digits[] = "0123456789abcdef";
                out += "\\u00";
                out += digits[(c >> 4) & 0xF];
                out += digits[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// The articles are part of the result because WrongKind puts it into a sentence, as in
// "MessagePack value is a text, expected a list".
char const* ToString(MsgpackValue::Kind kind)
{
    switch (kind) {
    case MsgpackValue::Kind::Nil:
        return "nil";
    case MsgpackValue::Kind::Boolean:
        return "a boolean";
    case MsgpackValue::Kind::Integer:
        return "an integer";
    case MsgpackValue::Kind::Float:
        return "a float";
    case MsgpackValue::Kind::Text:
        return "a text";
    case MsgpackValue::Kind::Binary:
        return "binary";
    case MsgpackValue::Kind::List:
        return "a list";
    case MsgpackValue::Kind::Map:
        return "a map";
    }
    return "unknown";
}

// The union starts out with its scalar member, so the map has to be constructed in place with
// placement new; assigning to _map would use an object that does not exist yet.
MsgpackValue::MsgpackValue(Map map)
    : _tag(Tag::Map)
{
    new (&_map) Map(std::move(map));
}

// Expects a target that holds no heavy member, since nothing is destroyed here. Copy assignment
// copies into a temporary and then moves it in, so running out of memory leaves the assigned value
// unchanged.
void MsgpackValue::CopyHeavy(MsgpackValue const& other)
{
    switch (other._tag) {
    case Tag::Text:
        new (&_text) std::string(other._text);
        break;
    case Tag::Binary:
        new (&_binary) Binary(other._binary);
        break;
    case Tag::List:
        new (&_list) List(other._list);
        break;
    case Tag::Map:
        new (&_map) Map(other._map);
        break;
    default:
        break;
    }
    // Set last, so that the tag does not name a member whose copy threw before it was constructed.
    _tag = other._tag;
}

// The source keeps its tag and a moved-from member, which its own destructor still has to destroy.
// A moved-from list or map is empty, and TakeOutNestedContainers relies on that. As with
// CopyHeavy, the target must be holding a scalar; move assignment calls Reset first for this
// reason.
void MsgpackValue::MoveHeavy(MsgpackValue&& other) noexcept
{
    switch (other._tag) {
    case Tag::Text:
        new (&_text) std::string(std::move(other._text));
        break;
    case Tag::Binary:
        new (&_binary) Binary(std::move(other._binary));
        break;
    case Tag::List:
        new (&_list) List(std::move(other._list));
        break;
    case Tag::Map:
        new (&_map) Map(std::move(other._map));
        break;
    default:
        break;
    }
    _tag = other._tag;
}

// Ends the lifetime of the active member but leaves the tag alone. Reset must set it to Nil
// afterwards, or the member would be destroyed twice.
void MsgpackValue::DestroyHeavy() noexcept
{
    switch (_tag) {
    case Tag::Text:
        _text.~basic_string();
        break;
    case Tag::Binary:
        _binary.~Binary();
        break;
    case Tag::List:
    case Tag::Map:
        DestroyContainer();
        break;
    default:
        break;
    }
}

namespace {
// How many containers are being destroyed inside one another on this thread. Decoded trees are
// shallow and go the plain recursive way; a deeper one (built by hand) is flattened first.
thread_local std::size_t containerDestroyDepth = 0;
// Equal to MsgpackCodec::MaxDepth. Containers nested 64 deep are destroyed at counts 0 to 63, so
// flattening starts only at the 65th level.
constexpr std::size_t RecursiveDestroyDepth = 64;
} // namespace

// Destroying the vector runs the destructors of its elements, which come back here through Reset.
// The counter therefore equals the number of container destructors already active on this thread's
// stack.
void MsgpackValue::DestroyContainer() noexcept
{
    if (containerDestroyDepth >= RecursiveDestroyDepth)
        TakeOutNestedContainers();
    ++containerDestroyDepth;
    if (_tag == Tag::List)
        _list.~List();
    else
        _map.~Map();
    --containerDestroyDepth;
}

// Moves every non-empty container below this one into a flat work list and frees them one by
// one, each after its own children were moved out, so no destructor call nests more than once.
void MsgpackValue::TakeOutNestedContainers() noexcept
{
    List pending;
    auto takeChildren = [&pending](MsgpackValue& node) {
        auto take = [&pending](MsgpackValue& child) {
            // Empty containers stay where they are, because destroying them cannot recurse any
            // further.
            if ((child._tag == Tag::List && !child._list.empty()) || (child._tag == Tag::Map && !child._map.empty()))
                pending.push_back(std::move(child)); // leaves the child an empty container
        };
        if (node._tag == Tag::List) {
            for (auto& item : node._list)
                take(item);
        } else if (node._tag == Tag::Map) {
            for (auto& [key, item] : node._map) {
                take(key);
                take(item);
            }
        }
    };
    try {
        takeChildren(*this);
        while (!pending.empty()) {
            // Moved into a local before pop_back, because takeChildren pushes onto pending and may
            // reallocate it. The node is destroyed at the end of the pass, when its child
            // containers are already empty.
            MsgpackValue node = std::move(pending.back());
            pending.pop_back();
            takeChildren(node);
        }
    } catch (...) {
        // Out of memory for the work list: what is left is freed the recursive way.
    }
}

// Values with different tags are unequal, so integer 1 differs from float 1.0. The two integer
// tags cover separate ranges, so no number is missed by this. Maps compare pair by pair in stored
// order: the same entries in another order are unequal. A float NaN is not equal to itself.
bool operator==(MsgpackValue const& a, MsgpackValue const& b)
{
    using Tag = MsgpackValue::Tag;
    if (a._tag != b._tag)
        return false;
    switch (a._tag) {
    case Tag::Nil:
        return true;
    case Tag::Boolean:
        return a._scalar.boolean == b._scalar.boolean;
    case Tag::Integer:
        return a._scalar.integer == b._scalar.integer;
    case Tag::UnsignedInteger:
        return a._scalar.unsignedInteger == b._scalar.unsignedInteger;
    case Tag::Float:
        return a._scalar.floating == b._scalar.floating;
    case Tag::Text:
        return a._text == b._text;
    case Tag::Binary:
        return a._binary == b._binary;
    case Tag::List:
        return a._list == b._list;
    case Tag::Map:
        return a._map == b._map;
    }
    return false;
}

// Both integer tags give Kind::Integer; IsLargeUnsigned tells them apart.
MsgpackValue::Kind MsgpackValue::GetKind() const
{
    switch (_tag) {
    case Tag::Nil:
        return Kind::Nil;
    case Tag::Boolean:
        return Kind::Boolean;
    case Tag::Integer:
    case Tag::UnsignedInteger:
        return Kind::Integer;
    case Tag::Float:
        return Kind::Float;
    case Tag::Text:
        return Kind::Text;
    case Tag::Binary:
        return Kind::Binary;
    case Tag::List:
        return Kind::List;
    case Tag::Map:
        return Kind::Map;
    }
    return Kind::Nil;
}

void MsgpackValue::WrongKind(char const* wanted) const
{
    throw MsgpackTypeError(std::string("MessagePack value is ") + ToString(GetKind()) + ", expected " + wanted);
}

bool MsgpackValue::AsBoolean() const
{
    if (_tag != Tag::Boolean)
        WrongKind("a boolean");
    return _scalar.boolean;
}

// Reached from AsInt64 when the tag is not Integer, so it has no value to return and throws either
// way. An UnsignedInteger is above INT64_MAX by construction, 9223372036854775808 being the
// smallest.
std::int64_t MsgpackValue::AsInt64Slow() const
{
    if (_tag == Tag::UnsignedInteger)
        throw MsgpackTypeError("MessagePack integer does not fit a signed 64-bit integer");
    WrongKind("an integer");
}

std::uint64_t MsgpackValue::AsUInt64() const
{
    if (_tag == Tag::UnsignedInteger)
        return _scalar.unsignedInteger;
    if (_tag == Tag::Integer) {
        // Without this check -1 would be converted to 18446744073709551615.
        if (_scalar.integer < 0)
            throw MsgpackTypeError("MessagePack integer is negative");
        return static_cast<std::uint64_t>(_scalar.integer);
    }
    WrongKind("an integer");
}

// Accepts both integer forms as well as floats. Integers beyond 2^53 may be rounded:
// 9007199254740993 becomes 9007199254740992.
double MsgpackValue::AsDouble() const
{
    switch (_tag) {
    case Tag::Float:
        return _scalar.floating;
    case Tag::Integer:
        return static_cast<double>(_scalar.integer);
    case Tag::UnsignedInteger:
        return static_cast<double>(_scalar.unsignedInteger);
    default:
        WrongKind("a number");
    }
}

// The reference points into this value and is valid only until the value is assigned, moved from
// or destroyed. The other reference accessors behave alike.
std::string const& MsgpackValue::AsText() const
{
    if (_tag != Tag::Text)
        WrongKind("a text");
    return _text;
}

std::string& MsgpackValue::AsText()
{
    if (_tag != Tag::Text)
        WrongKind("a text");
    return _text;
}

MsgpackValue::Binary const& MsgpackValue::AsBinary() const
{
    if (_tag != Tag::Binary)
        WrongKind("binary");
    return _binary;
}

// The map is a vector of pairs, so entries keep their order, duplicate keys are possible and
// finding a key means scanning.
MsgpackValue::Map const& MsgpackValue::AsMap() const
{
    if (_tag != Tag::Map)
        WrongKind("a map");
    return _map;
}

MsgpackValue::Map& MsgpackValue::AsMap()
{
    if (_tag != Tag::Map)
        WrongKind("a map");
    return _map;
}

// Differs from Render only for nil, booleans and top-level texts: the text a"b comes back
// unchanged here, while Render gives "a\"b". Texts inside a list or map are quoted in both.
std::string MsgpackValue::ToText() const
{
    std::string out;
    switch (_tag) {
    case Tag::Nil:
        break;
    case Tag::Boolean:
        out = _scalar.boolean ? "True" : "False";
        break;
    case Tag::Integer:
        AppendNumber(out, _scalar.integer);
        break;
    case Tag::UnsignedInteger:
        AppendNumber(out, _scalar.unsignedInteger);
        break;
    case Tag::Float:
        AppendNumber(out, _scalar.floating);
        break;
    case Tag::Text:
        out = _text;
        break;
    default:
        RenderTo(out);
        break;
    }
    return out;
}

std::string MsgpackValue::Render() const
{
    std::string out;
    RenderTo(out);
    return out;
}

// Appends to one shared string at each level instead of joining temporaries. It recurses once per
// nested container, so stack use grows with the depth of the tree.
void MsgpackValue::RenderTo(std::string& out) const
{
    switch (_tag) {
    case Tag::Nil:
        out += "null";
        break;
    case Tag::Boolean:
        out += _scalar.boolean ? "true" : "false";
        break;
    case Tag::Integer:
        AppendNumber(out, _scalar.integer);
        break;
    case Tag::UnsignedInteger:
        AppendNumber(out, _scalar.unsignedInteger);
        break;
    case Tag::Float:
        AppendNumber(out, _scalar.floating);
        break;
    case Tag::Text:
        AppendQuoted(out, _text);
        break;
    // Only the byte count is written, so the payload itself stays out of the logs.
    case Tag::Binary:
        out += "bin[";
        AppendNumber(out, _binary.size());
        out += ']';
        break;
    case Tag::List: {
        out += '[';
        bool first = true;
        for (auto const& item : _list) {
            if (!first)
                out += ',';
            first = false;
            item.RenderTo(out);
        }
        out += ']';
        break;
    }
    case Tag::Map: {
        out += '{';
        bool first = true;
        for (auto const& [key, item] : _map) {
            if (!first)
                out += ',';
            first = false;
            // Keys come out quoted whatever their kind. A text is quoted directly, since Render
            // would already add quotes and they would be escaped again. Integer key 1 is rendered
            // first and then quoted, so it looks the same as text key "1".
            if (key.IsText())
                AppendQuoted(out, key.AsText());
            else
                AppendQuoted(out, key.Render());
            out += ':';
            item.RenderTo(out);
        }
        out += '}';
        break;
    }
    }
}

} // namespace Platform::Net
