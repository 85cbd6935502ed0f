// MessagePackHubProtocol: the array layouts of every hub message, both ways.
#include "platform/net/signalr/MessagePackHubProtocol.h"

#include "platform/net/signalr/HubFrameReader.h"
#include "platform/net/signalr/HubProtocolError.h"
#include "platform/net/signalr/MsgpackCodec.h"

namespace Platform::Net {

namespace {

using List = MsgpackValue::List;

// Converts hub messages to and from MessagePack arrays, and renders them as text for logs. Writing
// turns a HubMessage into a MsgpackValue tree through ToValueVisitor, then into bytes through
// MsgpackCodec, with the length prefix added by Write. Reading goes the other way: FromValue picks
// a layout by the first element and takes the rest out by position through Fields. The indices
// read there must therefore match the order in which the visitor lists the elements. No state is
// kept between calls.
constexpr std::int64_t ErrorResult = 1;
constexpr std::int64_t VoidResult = 2;
constexpr std::int64_t NonVoidResult = 3;

// Without headers this still gives an empty map, because the headers hold a fixed place in the
// array. Entries come out in key order, as HubHeaders is a sorted map.
MsgpackValue HeadersValue(HubHeaders const& headers)
{
    MsgpackValue::Map map;
    map.reserve(headers.size());
    for (auto const& [key, value] : headers)
        map.emplace_back(MsgpackValue(key), MsgpackValue(value));
    return MsgpackValue(std::move(map));
}

// An absent text becomes nil instead of being left out, so the elements after it keep their index.
MsgpackValue OptionalText(std::optional<std::string> const& text)
{
    return text ? MsgpackValue(*text) : MsgpackValue();
}

MsgpackValue StreamIdsValue(std::vector<std::string> const& ids)
{
    List list;
    list.reserve(ids.size());
    for (auto const& id : ids)
        list.emplace_back(id);
    return MsgpackValue(std::move(list));
}

// Reads the elements of one message array, naming the field when it is missing or of the wrong kind.
class Fields {
public:
    // Keeps a reference to the array, which must outlive this object; the message name is used
    // only in error texts.
    Fields(List& items, char const* message)
        : _items(items)
        , _message(message)
    {
    }

    bool Has(std::size_t index) const { return index < _items.size(); }

    // Every required field goes through this check, so an array that is too short ends in an error
    // and not in a read past its end.
    MsgpackValue& At(std::size_t index, char const* field)
    {
        if (!Has(index))
            Fail(field, "is missing");
        return _items[index];
    }

    std::string Text(std::size_t index, char const* field)
    {
        auto& value = At(index, field);
        if (!value.IsText())
            Fail(field, "is not a text");
        // The text is given up by the tree, so a field should be read only once.
        return std::move(value.AsText());
    }

    std::optional<std::string> OptionalText(std::size_t index, char const* field)
    {
        // Nil means no text, but the element itself must be there: [7, nil] is a valid close
        // message, while [7] fails with "error is missing".
        if (At(index, field).IsNil())
            return std::nullopt;
        return Text(index, field);
    }

    HubHeaders Headers(std::size_t index)
    {
        auto& value = At(index, "headers");
        if (!value.IsMap())
            Fail("headers", "is not a map");
        HubHeaders headers;
        for (auto& [key, item] : value.AsMap()) {
            if (!key.IsText() || !item.IsText())
                Fail("headers", "hold a non-text entry");
            // A key that occurs twice keeps its last value.
            headers[key.AsText()] = item.AsText();
        }
        return headers;
    }

    List Arguments(std::size_t index)
    {
        auto& value = At(index, "arguments");
        if (!value.IsList())
            Fail("arguments", "are not an array");
        // Moves the whole list out, leaving the array element valid but without its contents to
        // rely on.
        return std::move(value.AsList());
    }

    std::vector<std::string> StreamIds(std::size_t index)
    {
        std::vector<std::string> ids;
        // Absent and nil both mean no streams. The writer leaves the element out when there are no
        // ids, so this must not be an error.
        if (!Has(index) || _items[index].IsNil())
            return ids;
        auto& value = _items[index];
        if (!value.IsList())
            Fail("stream ids", "are not an array");
        for (auto& id : value.AsList()) {
            if (!id.IsText())
                Fail("stream ids", "hold a non-text entry");
            ids.push_back(id.AsText());
        }
        return ids;
    }

    // Builds texts such as "invocation message: target is missing". Being noreturn, it lets
    // callers go on after a failed check without a return of their own.
    [[noreturn]] void Fail(char const* field, char const* problem) const
    {
        throw HubProtocolError(std::string(_message) + " message: " + field + " " + problem);
    }

private:
    List& _items;
    char const* _message;
};

// Has one overload for each alternative of HubMessage; std::visit does not compile if a new
// alternative is left without one.
struct ToValueVisitor {
    MsgpackValue operator()(InvocationMessage const& m) const
    {
        List list { MsgpackValue(1), HeadersValue(m.headers), OptionalText(m.invocationId), MsgpackValue(m.target),
            MsgpackValue(m.arguments) };
        // The sixth element is written only when there are ids; reading its absence as an empty
        // vector makes the round trip exact.
        if (!m.streamIds.empty())
            list.push_back(StreamIdsValue(m.streamIds));
        return MsgpackValue(std::move(list));
    }
    MsgpackValue operator()(StreamItemMessage const& m) const
    {
        return MsgpackValue(List { MsgpackValue(2), HeadersValue(m.headers), MsgpackValue(m.invocationId), m.item });
    }
    MsgpackValue operator()(CompletionMessage const& m) const
    {
        List list { MsgpackValue(3), HeadersValue(m.headers), MsgpackValue(m.invocationId) };
        // An error takes precedence: if both are set, the result is not written. With id "7", an
        // error gives [3, {}, "7", 1, "boom"] and a void completion [3, {}, "7", 2], with no fifth
        // element. A result that holds nil still counts as a result and is written as kind 3.
        if (m.error) {
            list.emplace_back(ErrorResult);
            list.emplace_back(*m.error);
        } else if (m.result) {
            list.emplace_back(NonVoidResult);
            list.push_back(*m.result);
        } else {
            list.emplace_back(VoidResult);
        }
        return MsgpackValue(std::move(list));
    }
    MsgpackValue operator()(StreamInvocationMessage const& m) const
    {
        List list { MsgpackValue(4), HeadersValue(m.headers), MsgpackValue(m.invocationId), MsgpackValue(m.target),
            MsgpackValue(m.arguments) };
        if (!m.streamIds.empty())
            list.push_back(StreamIdsValue(m.streamIds));
        return MsgpackValue(std::move(list));
    }
    MsgpackValue operator()(CancelInvocationMessage const& m) const
    {
        return MsgpackValue(List { MsgpackValue(5), HeadersValue(m.headers), MsgpackValue(m.invocationId) });
    }
    MsgpackValue operator()(PingMessage const&) const { return MsgpackValue(List { MsgpackValue(6) }); }
    MsgpackValue operator()(CloseMessage const& m) const
    {
        // Writes all three elements each time, although the reader accepts a close message without
        // the last.
        return MsgpackValue(List { MsgpackValue(7), OptionalText(m.error), MsgpackValue(m.allowReconnect) });
    }
    MsgpackValue operator()(UnknownMessage const& m) const
    {
        // Only the type number was kept when the message was read, so there is nothing to rebuild
        // its array from.
        throw HubProtocolError("cannot write a message of unknown type " + std::to_string(m.type));
    }
};

// Uses the renderer of MsgpackValue, so ids and targets look the same as texts inside the
// arguments.
void AppendQuoted(std::string& out, std::string const& text)
{
    MsgpackValue(text).RenderTo(out);
}

void AppendHeaders(std::string& out, HubHeaders const& headers)
{
    // Logs skip empty headers, unlike the wire format, where they are an empty map.
    if (headers.empty())
        return;
    out += ",\"headers\":";
    HeadersValue(headers).RenderTo(out);
}

void AppendArguments(std::string& out, List const& arguments)
{
    out += ",\"arguments\":[";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i)
            out += ',';
        arguments[i].RenderTo(out);
    }
    out += ']';
}

// The call operators are const yet can append, because the member is a reference to the caller's
// string.
struct RenderVisitor {
    std::string& out;
    void operator()(InvocationMessage const& m) const
    {
        out += "{\"type\":1";
        AppendHeaders(out, m.headers);
        // A missing id is left out here, where the array form has nil.
        if (m.invocationId) {
            out += ",\"invocationId\":";
            AppendQuoted(out, *m.invocationId);
        }
        out += ",\"target\":";
        AppendQuoted(out, m.target);
        AppendArguments(out, m.arguments);
        out += '}';
    }
    void operator()(StreamItemMessage const& m) const
    {
        out += "{\"type\":2";
        AppendHeaders(out, m.headers);
        out += ",\"invocationId\":";
        AppendQuoted(out, m.invocationId);
        out += ",\"item\":";
        m.item.RenderTo(out);
        out += '}';
    }
    void operator()(CompletionMessage const& m) const
    {
        out += "{\"type\":3";
        AppendHeaders(out, m.headers);
        out += ",\"invocationId\":";
        AppendQuoted(out, m.invocationId);
        // Follows the same precedence as ToValueVisitor. A void completion shows neither field:
        // {"type":3,"invocationId":"7"}.
        if (m.error) {
            out += ",\"error\":";
            AppendQuoted(out, *m.error);
        } else if (m.result) {
            out += ",\"result\":";
            m.result->RenderTo(out);
        }
        out += '}';
    }
    void operator()(StreamInvocationMessage const& m) const
    {
        out += "{\"type\":4";
        AppendHeaders(out, m.headers);
        out += ",\"invocationId\":";
        AppendQuoted(out, m.invocationId);
        out += ",\"target\":";
        AppendQuoted(out, m.target);
        AppendArguments(out, m.arguments);
        out += '}';
    }
    void operator()(CancelInvocationMessage const& m) const
    {
        out += "{\"type\":5";
        AppendHeaders(out, m.headers);
        out += ",\"invocationId\":";
        AppendQuoted(out, m.invocationId);
        out += '}';
    }
    void operator()(PingMessage const&) const { out += "{\"type\":6}"; }
    void operator()(CloseMessage const& m) const
    {
        out += "{\"type\":7";
        if (m.error) {
            out += ",\"error\":";
            AppendQuoted(out, *m.error);
        }
        // Both branches also close the object; false is not shown, so a plain close is {"type":7}.
        out += m.allowReconnect ? ",\"allowReconnect\":true}" : "}";
    }
    // Unlike writing, rendering an unknown message works, so a received one can be logged.
    void operator()(UnknownMessage const& m) const { out += "{\"type\":" + std::to_string(m.type) + "}"; }
};

} // namespace

MsgpackValue MessagePackHubProtocol::ToValue(HubMessage const& message)
{
    return std::visit(ToValueVisitor {}, message);
}

std::vector<std::uint8_t> MessagePackHubProtocol::WritePayload(HubMessage const& message)
{
    return MsgpackCodec::Encode(ToValue(message));
}

void MessagePackHubProtocol::Write(HubMessage const& message, std::vector<std::uint8_t>& out)
{
    // The payload comes first because the prefix needs its size. It also means that a message that
    // cannot be encoded throws before anything is added to out.
    auto const payload = WritePayload(message);
    HubFrameReader::WritePrefix(payload.size(), out);
    out.insert(out.end(), payload.begin(), payload.end());
}

std::vector<std::uint8_t> MessagePackHubProtocol::Write(HubMessage const& message)
{
    std::vector<std::uint8_t> out;
    Write(message, out);
    return out;
}

HubMessage MessagePackHubProtocol::Parse(std::span<std::uint8_t const> payload)
{
    return FromValue(MsgpackCodec::Decode(payload));
}

// Takes the tree by value because fields are moved out of it; a caller that still needs its tree
// passes a copy.
HubMessage MessagePackHubProtocol::FromValue(MsgpackValue value)
{
    if (!value.IsList())
        throw HubProtocolError(std::string("hub message is ") + ToString(value.GetKind()) + ", not an array");
    auto& items = value.AsList();
    // The empty check must come first, since the others read element 0. Large unsigned integers
    // are refused because the type is read as a signed 64-bit number next.
    if (items.empty() || !items[0].IsInteger() || items[0].IsLargeUnsigned())
        throw HubProtocolError("hub message does not start with its type");
    auto const type = items[0].AsInt64();
    switch (type) {
    case 1: {
        Fields fields(items, "invocation");
        InvocationMessage m;
        m.headers = fields.Headers(1);
        m.invocationId = fields.OptionalText(2, "invocation id");
        m.target = fields.Text(3, "target");
        m.arguments = fields.Arguments(4);
        m.streamIds = fields.StreamIds(5);
        return m;
    }
    case 2: {
        Fields fields(items, "stream item");
        StreamItemMessage m;
        m.headers = fields.Headers(1);
        m.invocationId = fields.Text(2, "invocation id");
        // The item may be of any kind, nil included, but it has to be present.
        m.item = std::move(fields.At(3, "item"));
        return m;
    }
    case 3: {
        Fields fields(items, "completion");
        CompletionMessage m;
        m.headers = fields.Headers(1);
        m.invocationId = fields.Text(2, "invocation id");
        auto const& kind = fields.At(3, "result kind");
        // Fail does not return, so the switch below sees only values that AsInt64 can deliver.
        if (!kind.IsInteger() || kind.IsLargeUnsigned())
            fields.Fail("result kind", "is not an integer");
        switch (kind.AsInt64()) {
        case ErrorResult:
            m.error = fields.Text(4, "error");
            break;
        // Anything after the kind is ignored for a void completion.
        case VoidResult:
            break;
        case NonVoidResult:
            // A nil result leaves m.result set and holding nil, which keeps it distinct from a
            // void completion.
            m.result = std::move(fields.At(4, "result"));
            break;
        default:
            // An unknown kind is an error, in contrast to an unknown message type, since the
            // completion's outcome could not be told.
            fields.Fail("result kind", "is not 1, 2 or 3");
        }
        return m;
    }
    case 4: {
        Fields fields(items, "stream invocation");
        StreamInvocationMessage m;
        m.headers = fields.Headers(1);
        m.invocationId = fields.Text(2, "invocation id");
        m.target = fields.Text(3, "target");
        m.arguments = fields.Arguments(4);
        m.streamIds = fields.StreamIds(5);
        return m;
    }
    case 5: {
        Fields fields(items, "cancel invocation");
        CancelInvocationMessage m;
        m.headers = fields.Headers(1);
        m.invocationId = fields.Text(2, "invocation id");
        return m;
    }
    // Only the type is looked at; further elements are ignored.
    case 6:
        return PingMessage {};
    case 7: {
        Fields fields(items, "close");
        CloseMessage m;
        m.error = fields.OptionalText(1, "error");
        // This element may be missing, which leaves allowReconnect false, but if present it must
        // be a boolean.
        if (fields.Has(2)) {
            auto const& allow = fields.At(2, "allow reconnect");
            if (!allow.IsBoolean())
                fields.Fail("allow reconnect", "is not a boolean");
            m.allowReconnect = allow.AsBoolean();
        }
        return m;
    }
    default:
        // The other elements are dropped unchecked: [9, "x"] gives UnknownMessage with type 9, and
        // the caller can carry on with the next message.
        return UnknownMessage { type };
    }
}

std::string MessagePackHubProtocol::Render(HubMessage const& message)
{
    std::string out;
    // The visitor writes into out through its reference, so out must be declared before it and
    // returned after the visit.
    std::visit(RenderVisitor { out }, message);
    return out;
}

} // namespace Platform::Net
