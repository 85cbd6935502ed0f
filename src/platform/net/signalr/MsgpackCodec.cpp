// MsgpackCodec: encoding through msgpack-cxx's packer, decoding through its parser with our own visitor.
#include "platform/net/signalr/MsgpackCodec.h"

#include "platform/net/signalr/HubProtocolError.h"

#include <msgpack.hpp>

#include <algorithm>
#include <string>

namespace Platform::Net {

namespace {

struct ByteWriter {
    std::vector<std::uint8_t>& out;
    void write(char const* data, std::size_t size)
    {
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
};

void Pack(msgpack::packer<ByteWriter>& packer, MsgpackValue const& value)
{
    switch (value.GetKind()) {
    case MsgpackValue::Kind::Nil: packer.pack_nil(); break;
    case MsgpackValue::Kind::Boolean: value.AsBoolean() ? packer.pack_true() : packer.pack_false(); break;
    case MsgpackValue::Kind::Integer:
        if (value.IsLargeUnsigned())
            packer.pack_uint64(value.AsUInt64());
        else
            packer.pack_int64(value.AsInt64());
        break;
    case MsgpackValue::Kind::Float: packer.pack_double(value.AsDouble()); break;
    case MsgpackValue::Kind::Text: {
        auto const& text = value.AsText();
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
        packer.pack_array(static_cast<std::uint32_t>(list.size()));
        for (auto const& item : list)
            Pack(packer, item);
        break;
    }
    case MsgpackValue::Kind::Map: {
        auto const& map = value.AsMap();
        packer.pack_map(static_cast<std::uint32_t>(map.size()));
        for (auto const& [key, item] : map) {
            Pack(packer, key);
            Pack(packer, item);
        }
        break;
    }
    }
}

// Builds the tree while msgpack-cxx walks the bytes. Containers under construction sit on an
// explicit stack; a finished value is moved into its parent (or becomes the root).
class TreeBuilder : public msgpack::null_visitor {
public:
    explicit TreeBuilder(std::size_t inputSize) : _inputSize(inputSize) { }

    bool visit_nil() { return Add(MsgpackValue()); }
    bool visit_boolean(bool v) { return Add(MsgpackValue(v)); }
    bool visit_positive_integer(std::uint64_t v) { return Add(MsgpackValue(v)); }
    bool visit_negative_integer(std::int64_t v) { return Add(MsgpackValue(v)); }
    bool visit_float32(float v) { return Add(MsgpackValue(v)); }
    bool visit_float64(double v) { return Add(MsgpackValue(v)); }
    bool visit_str(char const* v, std::uint32_t size) { return Add(MsgpackValue(std::string(v, size))); }
    bool visit_bin(char const* v, std::uint32_t size)
    {
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(v);
        return Add(MsgpackValue(MsgpackValue::Binary(bytes, bytes + size)));
    }
    bool visit_ext(char const*, std::uint32_t)
    {
        _error = "MessagePack extension types are not supported";
        return false;
    }

    bool start_array(std::uint32_t count)
    {
        if (!Enter())
            return false;
        MsgpackValue::List list;
        // Every element takes at least one byte, so a larger count is a lie we do not allocate for.
        list.reserve(std::min<std::size_t>(count, _inputSize));
        _stack.push_back({ MsgpackValue(std::move(list)), {}, false });
        return true;
    }
    bool end_array() { return Leave(); }
    bool start_map(std::uint32_t count)
    {
        if (!Enter())
            return false;
        MsgpackValue::Map map;
        map.reserve(std::min<std::size_t>(count, _inputSize / 2));
        _stack.push_back({ MsgpackValue(std::move(map)), {}, false });
        return true;
    }
    bool start_map_key()
    {
        _stack.back().inKey = true;
        return true;
    }
    bool end_map_key()
    {
        _stack.back().inKey = false;
        return true;
    }
    bool end_map() { return Leave(); }

    void parse_error(std::size_t, std::size_t error) { _error = "malformed MessagePack at byte " + std::to_string(error); }
    void insufficient_bytes(std::size_t, std::size_t) { _error = "truncated MessagePack value"; }

    MsgpackValue TakeRoot() { return std::move(_root); }
    std::string const& Error() const { return _error; }

private:
    struct Open {
        MsgpackValue container;
        MsgpackValue key;
        bool inKey;
    };

    bool Enter()
    {
        if (_stack.size() >= MsgpackCodec::MaxDepth) {
            _error = "MessagePack value nested too deeply";
            return false;
        }
        return true;
    }

    bool Leave()
    {
        auto finished = std::move(_stack.back().container);
        _stack.pop_back();
        return Add(std::move(finished));
    }

    bool Add(MsgpackValue value)
    {
        if (_stack.empty()) {
            _root = std::move(value);
            return true;
        }
        auto& open = _stack.back();
        if (open.container.IsList()) {
            open.container.AsList().push_back(std::move(value));
        } else if (open.inKey) {
            open.key = std::move(value);
        } else {
            // Map values complete the pair whose key was read just before.
            open.container.AsMap().emplace_back(std::move(open.key), std::move(value));
        }
        return true;
    }

    std::size_t _inputSize;
    std::vector<Open> _stack;
    MsgpackValue _root;
    std::string _error;
};

} // namespace

void MsgpackCodec::Encode(MsgpackValue const& value, std::vector<std::uint8_t>& out)
{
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
    case msgpack::PARSE_SUCCESS: return builder.TakeRoot();
    case msgpack::PARSE_EXTRA_BYTES: throw HubProtocolError("trailing bytes after a MessagePack value");
    case msgpack::PARSE_CONTINUE: throw HubProtocolError("truncated MessagePack value");
    default:
        throw HubProtocolError(builder.Error().empty() ? std::string("malformed MessagePack value") : builder.Error());
    }
}

} // namespace Platform::Net
