// PositionalBinder<T>: how one type is read from a battle hub array by position and written back.
#pragma once

#include "api/exceptions/MsgpackSerializationException.h"
#include "api/models/HeroStats.h"
#include "hubs/pve/ReadPath.h"
#include "platform/json/Field.h"
#include "platform/json/Guid.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Data::Models::PveHub {

// A model's member list (JsonMembers, the same one its JSON text form uses) is its wire order:
// the member declared i-th is the array's element i. Elements past the last member are ignored.
//
// Every scalar reads as its text form would parse with its type's standard parser, so a boolean
// sent as the integer 1 is refused; where the value's own kind already gives that result it is
// taken directly. Only std::optional members accept nil. A failure is a standard exception
// (out_of_range, invalid_argument, overflow_error, MsgpackTypeError) whose text names the path,
// such as "Changes[0].Field.Items[2][3]: nil where a 32-bit integer is required"; each model on
// the way out wraps it in MsgpackSerializationException once more.
template<typename T> struct PositionalBinder;

namespace Detail {
[[noreturn]] void NotAList(Platform::Net::MsgpackValue const& value, ReadPath const& path);
[[noreturn]] void Missing(ReadPath const& path, std::size_t size);

inline Platform::Net::MsgpackValue::List const& ListOf(Platform::Net::MsgpackValue const& value, ReadPath const& path)
{
    if (!value.IsList())
        NotAList(value, path);
    return value.AsList();
}

// The value's own kind holds an int64 (not nil, not text, not an integer above INT64_MAX).
inline bool IsInt64(Platform::Net::MsgpackValue const& value)
{
    return value.IsInteger() && !value.IsLargeUnsigned();
}
} // namespace Detail

template<> struct PositionalBinder<std::int32_t> {
    static void Read(Platform::Net::MsgpackValue const& value, std::int32_t& out, ReadPath const& path)
    {
        if (Detail::IsInt64(value)) {
            auto const wide = value.AsInt64();
            if (wide >= INT32_MIN && wide <= INT32_MAX) {
                out = static_cast<std::int32_t>(wide);
                return;
            }
        }
        out = ByText(value, path);
    }
    static Platform::Net::MsgpackValue Write(std::int32_t value) { return value; }

private:
    static std::int32_t ByText(Platform::Net::MsgpackValue const& value, ReadPath const& path);
};

template<> struct PositionalBinder<std::int64_t> {
    static void Read(Platform::Net::MsgpackValue const& value, std::int64_t& out, ReadPath const& path)
    {
        out = Detail::IsInt64(value) ? value.AsInt64() : ByText(value, path);
    }
    static Platform::Net::MsgpackValue Write(std::int64_t value) { return value; }

private:
    static std::int64_t ByText(Platform::Net::MsgpackValue const& value, ReadPath const& path);
};

template<> struct PositionalBinder<double> {
    // Floats print in their shortest round-trip form, so their text gives back the same double.
    static void Read(Platform::Net::MsgpackValue const& value, double& out, ReadPath const& path)
    {
        out = value.IsFloat() ? value.AsDouble() : ByText(value, path);
    }
    static Platform::Net::MsgpackValue Write(double value) { return value; }

private:
    static double ByText(Platform::Net::MsgpackValue const& value, ReadPath const& path);
};

template<> struct PositionalBinder<bool> {
    // "true" and "false" in any case; any other text, and every number, is refused.
    static void Read(Platform::Net::MsgpackValue const& value, bool& out, ReadPath const& path)
    {
        out = value.IsBoolean() ? value.AsBoolean() : ByText(value, path);
    }
    static Platform::Net::MsgpackValue Write(bool value) { return value; }

private:
    static bool ByText(Platform::Net::MsgpackValue const& value, ReadPath const& path);
};

template<> struct PositionalBinder<std::string> {
    // A text as itself; any other scalar as its text form.
    static void Read(Platform::Net::MsgpackValue const& value, std::string& out, ReadPath const& path)
    {
        if (value.IsText())
            out = value.AsText();
        else
            out = ByText(value, path);
    }
    static Platform::Net::MsgpackValue Write(std::string const& value) { return value; }

private:
    static std::string ByText(Platform::Net::MsgpackValue const& value, ReadPath const& path);
};

template<> struct PositionalBinder<Platform::Json::Guid> {
    // The canonical text form, as the GUID parser takes it.
    static void Read(Platform::Net::MsgpackValue const& value, Platform::Json::Guid& out, ReadPath const& path);
    static Platform::Net::MsgpackValue Write(Platform::Json::Guid const& value) { return value.ToString(); }
};

// The hero's stats go through the REST model's own positional form (which wraps its failures once).
template<> struct PositionalBinder<HeroStats> {
    static void Read(Platform::Net::MsgpackValue const& value, HeroStats& out, ReadPath const& path);
};

// Enumerations travel as their integer value.
template<typename T>
requires std::is_enum_v<T>
struct PositionalBinder<T> {
    static void Read(Platform::Net::MsgpackValue const& value, T& out, ReadPath const& path)
    {
        std::int64_t wide = 0;
        PositionalBinder<std::int64_t>::Read(value, wide, path);
        if (!std::in_range<std::underlying_type_t<T>>(wide))
            path.Fail<std::overflow_error>(std::to_string(wide) + " is not a value of the enumeration");
        out = static_cast<T>(wide);
    }
    static Platform::Net::MsgpackValue Write(T value) { return static_cast<std::underlying_type_t<T>>(value); }
};

// Nil gives no value; anything else is read as T.
template<typename T> struct PositionalBinder<std::optional<T>> {
    static void Read(Platform::Net::MsgpackValue const& value, std::optional<T>& out, ReadPath const& path)
    {
        if (value.IsNil())
            out.reset();
        else
            PositionalBinder<T>::Read(value, out.emplace(), path);
    }
    static Platform::Net::MsgpackValue Write(std::optional<T> const& value)
    {
        return value ? PositionalBinder<T>::Write(*value) : Platform::Net::MsgpackValue();
    }
};

// Lists keep their order; nil is refused like any missing value.
template<typename T> struct PositionalBinder<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no element references to read into");

    static void Read(Platform::Net::MsgpackValue const& value, std::vector<T>& out, ReadPath const& path)
    {
        auto const& items = Detail::ListOf(value, path);
        out.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            ReadPath const element(path, i);
            PositionalBinder<T>::Read(items[i], out[i], element);
        }
    }
    static Platform::Net::MsgpackValue Write(std::vector<T> const& value)
    {
        Platform::Net::MsgpackValue::List list;
        list.reserve(value.size());
        for (auto const& item : value)
            list.push_back(PositionalBinder<T>::Write(item));
        return list;
    }
};

// Models: every declared member at its position; any failure inside leaves as
// MsgpackSerializationException.
template<Platform::Json::JsonModel T> struct PositionalBinder<T> {
    // The whole message.
    static void Read(Platform::Net::MsgpackValue const& value, T& out) { Read(value, out, ReadPath()); }

    static void Read(Platform::Net::MsgpackValue const& value, T& out, ReadPath const& path)
    {
        try {
            ReadMembers(Detail::ListOf(value, path), out, path, std::make_index_sequence<Count>());
        } catch (...) {
            throw Exceptions::MsgpackSerializationException(std::current_exception());
        }
    }

    static Platform::Net::MsgpackValue::List WriteList(T const& value)
    {
        Platform::Net::MsgpackValue::List list;
        list.reserve(Count);
        std::apply([&](auto const&... field) { (list.push_back(WriteMember(value, field)), ...); }, Members);
        return list;
    }
    static Platform::Net::MsgpackValue Write(T const& value) { return WriteList(value); }

private:
    static constexpr auto Members = T::JsonMembers();
    static constexpr std::size_t Count = std::tuple_size_v<decltype(Members)>;

    template<std::size_t... Position>
    static void ReadMembers(Platform::Net::MsgpackValue::List const& items, T& out, ReadPath const& path, std::index_sequence<Position...>)
    {
        (ReadMember<Position>(items, out, path), ...);
    }

    template<std::size_t Position> static void ReadMember(Platform::Net::MsgpackValue::List const& items, T& out, ReadPath const& parent)
    {
        constexpr auto const& field = std::get<Position>(Members);
        ReadPath const path(parent, field.Name, Position);
        if (Position >= items.size())
            Detail::Missing(path, items.size());
        auto& member = out.*field.Pointer;
        PositionalBinder<std::remove_cvref_t<decltype(member)>>::Read(items[Position], member, path);
    }

    template<typename Field> static Platform::Net::MsgpackValue WriteMember(T const& value, Field const& field)
    {
        auto const& member = value.*field.Pointer;
        return PositionalBinder<std::remove_cvref_t<decltype(member)>>::Write(member);
    }
};

} // namespace Data::Models::PveHub
