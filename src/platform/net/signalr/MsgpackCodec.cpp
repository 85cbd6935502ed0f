// MsgpackCodec: encoding through msgpack-cxx's packer, decoding through its parser with our own visitor.
#include "platform/net/signalr/MsgpackCodec.h"

#include "platform/net/signalr/HubProtocolError.h"

#include <msgpack.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace Platform::Net {

namespace {

// Turns MsgpackValue trees into MessagePack bytes and back. Encoding walks the tree in Pack, while
// msgpack-cxx's packer hands the bytes to ByteWriter, which appends them to the caller's vector.
// For decoding, the library's parser calls TreeBuilder for each value it meets, and the builder
// grows the tree from the root, with a stack of the containers still open. A callback that returns
// false stops the parse, and Decode turns every outcome but success into a HubProtocolError.
struct ByteWriter {
    std::vector<std::uint8_t>& out;
    void write(char const* data, std::size_t size)
    {
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
};

// Calls itself for the elements of lists and maps, so the recursion is as deep as the value is
// nested.
void Pack(msgpack::packer<ByteWriter>& packer, MsgpackValue const& value)
{
    switch (value.GetKind()) {
    case MsgpackValue::Kind::Nil:
        packer.pack_nil();
        break;
    case MsgpackValue::Kind::Boolean:
        value.AsBoolean() ? packer.pack_true() : packer.pack_false();
        break;
    case MsgpackValue::Kind::Integer:
        // Values flagged as large unsigned need the unsigned call; the rest go through the signed
        // one. The packer chooses the shortest form, so 5 takes a single byte.
        if (value.IsLargeUnsigned())
            packer.pack_uint64(value.AsUInt64());
        else
            packer.pack_int64(value.AsInt64());
        break;
    case MsgpackValue::Kind::Float:
        packer.pack_double(value.AsDouble());
        break;
    case MsgpackValue::Kind::Text: {
        auto const& text = value.AsText();
        // The header carries the length and the body follows in a second call; both must be given
        // the same size, or a reader would lose its place.
        packer.pack_str(static_cast<std::uint32_t>(text.size()));
        packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
        break;
    }
    case MsgpackValue::Kind::Binary: {
        auto const& bytes = value.AsBinary();
        packer.pack_bin(static_cast<std::uint32_t>(bytes.size()));
        packer.pack_bin_body(reinterpret_cast<char const*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
        break;
    }
    case MsgpackValue::Kind::List: {
        auto const& list = value.AsList();
        // Only the count is written and nothing marks the end, so exactly that many items must
        // follow.
        packer.pack_array(static_cast<std::uint32_t>(list.size()));
        for (auto const& item : list)
            Pack(packer, item);
        break;
    }
    case MsgpackValue::Kind::Map: {
        auto const& map = value.AsMap();
        // The count is in pairs, not in values: a map of two entries is followed by four values,
        // each key directly before its item.
        packer.pack_map(static_cast<std::uint32_t>(map.size()));
        for (auto const& [key, item] : map) {
            Pack(packer, key);
            Pack(packer, item);
        }
        break;
    }
    }
}

// Builds the tree while msgpack-cxx walks the bytes. A container is placed in its parent as soon
// as it starts, and the stack holds pointers to the open ones. Those pointers stay valid: every
// container reserves room for all its elements up front (a declared count larger than the input
// is cut to the input's size, since each element takes at least one byte).
class TreeBuilder : public msgpack::null_visitor {
public:
    explicit TreeBuilder(std::size_t inputSize)
        : _inputSize(inputSize)
    {
    }

    // Place without arguments stores a nil. It returns the address of the stored value, which is
    // never null, so these scalar callbacks let the parser go on.
    bool visit_nil() { return Place() != nullptr; }
    bool visit_boolean(bool v) { return Place(v) != nullptr; }
    bool visit_positive_integer(std::uint64_t v) { return Place(v) != nullptr; }
    bool visit_negative_integer(std::int64_t v) { return Place(v) != nullptr; }
    bool visit_float32(float v) { return Place(v) != nullptr; }
    bool visit_float64(double v) { return Place(v) != nullptr; }
    bool visit_str(char const* v, std::uint32_t size) { return Place(std::string(v, size)) != nullptr; }
    bool visit_bin(char const* v, std::uint32_t size)
    {
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(v);
        return Place(MsgpackValue::Binary(bytes, bytes + size)) != nullptr;
    }
    bool visit_ext(char const*, std::uint32_t)
    {
        // The text is set before stopping, because Decode picks it up from Error().
        _error = "MessagePack extension types are not supported";
        return false;
    }

    bool start_array(std::uint32_t count)
    {
        // The depth check has to come before the push below, as _stack has a fixed size.
        if (!Enter())
            return false;
        MsgpackValue::List list;
        // The bytes DD FF FF FF FF declare 4294967295 elements, but with an input of five bytes
        // only five are reserved.
        list.reserve(std::min<std::size_t>(count, _inputSize));
        auto* placed = Place(std::move(list));
        // Depth grows only after Place, which uses it to find the parent. The pointer is taken
        // from the placed value, as the local list has been moved from.
        _stack[_depth++] = { &placed->AsList(), nullptr, false };
        return true;
    }
    bool end_array()
    {
        --_depth;
        return true;
    }
    bool start_map(std::uint32_t count)
    {
        if (!Enter())
            return false;
        MsgpackValue::Map map;
        // Half the input size is enough, since an entry needs at least one byte for its key and
        // one for its value.
        map.reserve(std::min<std::size_t>(count, _inputSize / 2));
        auto* placed = Place(std::move(map));
        _stack[_depth++] = { nullptr, &placed->AsMap(), false };
        return true;
    }
    bool start_map_key()
    {
        // Adds an entry with nil key and nil value; while inKey is set, Place fills the key, and
        // after end_map_key the value of that same entry.
        _stack[_depth - 1].map->emplace_back();
        _stack[_depth - 1].inKey = true;
        return true;
    }
    bool end_map_key()
    {
        _stack[_depth - 1].inKey = false;
        return true;
    }
    bool end_map()
    {
        --_depth;
        return true;
    }

    void parse_error(std::size_t, std::size_t error) { _error = "malformed MessagePack at byte " + std::to_string(error); }
    void insufficient_bytes(std::size_t, std::size_t) { _error = "truncated MessagePack value"; }

    // Moves the tree out, so it is meant to be called once, after a successful parse.
    MsgpackValue TakeRoot() { return std::move(_root); }
    std::string const& Error() const { return _error; }

private:
    // Exactly one of the two pointers is set, and Place tells lists from maps by it; inKey matters
    // only for maps.
    struct Open {
        MsgpackValue::List* list;
        MsgpackValue::Map* map;
        bool inKey;
    };

    bool Enter()
    {
        // MaxDepth containers may be open at once. Scalars inside the deepest one are still
        // accepted, as only containers come through here.
        if (_depth >= MsgpackCodec::MaxDepth) {
            _error = "MessagePack value nested too deeply";
            return false;
        }
        return true;
    }

    // Puts the value where the parser is (the root, the next list element, a map key or value)
    // and returns where it now lives.
    template<typename... Args> [[gnu::always_inline]] MsgpackValue* Place(Args&&... args)
    {
        if (_depth == 0) {
            _root = MsgpackValue(std::forward<Args>(args)...);
            return &_root;
        }
        auto& open = _stack[_depth - 1];
        if (open.list)
            return &open.list->emplace_back(std::forward<Args>(args)...);
        auto& entry = open.map->back();
        auto& slot = open.inKey ? entry.first : entry.second;
        slot = MsgpackValue(std::forward<Args>(args)...);
        return &slot;
    }

    std::size_t _inputSize;
    // Only the first _depth entries are meaningful; the rest are uninitialized or left over from
    // closed containers.
    std::array<Open, MsgpackCodec::MaxDepth> _stack;
    std::size_t _depth = 0;
    MsgpackValue _root;
    std::string _error;
};

} // namespace

void MsgpackCodec::Encode(MsgpackValue const& value, std::vector<std::uint8_t>& out)
{
    // The packer keeps a reference to the writer, so the writer is declared first and outlives it.
    ByteWriter writer { out };
    msgpack::packer<ByteWriter> packer(writer);
    Pack(packer, value);
}

std::vector<std::uint8_t> MsgpackCodec::Encode(MsgpackValue const& value)
{
    std::vector<std::uint8_t> out;
    Encode(value, out);
    return out;
}

MsgpackValue MsgpackCodec::Decode(std::span<std::uint8_t const> bytes)
{
    if (bytes.empty())
        throw HubProtocolError("empty MessagePack value");
    TreeBuilder builder(bytes.size());
    std::size_t offset = 0;
    auto const result = msgpack::detail::parse_imp(reinterpret_cast<char const*>(bytes.data()), bytes.size(), offset, builder);
    switch (result) {
    case msgpack::PARSE_SUCCESS:
        return builder.TakeRoot();
    // The input must hold exactly one value: C0 alone is nil, but C0 C0 is rejected even though
    // its first byte is complete.
    case msgpack::PARSE_EXTRA_BYTES:
        throw HubProtocolError("trailing bytes after a MessagePack value");
    case msgpack::PARSE_CONTINUE:
        throw HubProtocolError("truncated MessagePack value");
    default:
        // Covers malformed bytes and parses stopped by the builder; the general text is used when
        // no callback has left a more exact one.
        throw HubProtocolError(builder.Error().empty() ? std::string("malformed MessagePack value") : builder.Error());
    }
}

} // namespace Platform::Net
