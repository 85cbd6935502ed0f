// Binder<T>: how one C++ type is read from a JSON value and written back.
#pragma once

#include "platform/json/Decimal.h"
#include "platform/json/Field.h"
#include "platform/json/Guid.h"
#include "platform/json/JsonError.h"
#include "platform/json/ReadContext.h"
#include "platform/json/Value.h"
#include "platform/json/Writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Platform::Json {

// Reading is lenient in the way the servers' own serializer is: names match exactly first and then
// without regard to case, members the JSON lacks keep their defaults, members the model lacks are
// ignored, and a member that cannot be converted is skipped with its error recorded. Read() throws
// ConversionError before touching `out` when the value itself has the wrong shape; failures inside
// it are recorded and skipped where they happen.
template<typename T> struct Binder;

namespace Detail {
// Scalars: defined once, out of line.
void Read(Value const& value, bool& out);
void Read(Value const& value, std::int32_t& out);
void Read(Value const& value, std::uint32_t& out);
void Read(Value const& value, std::int64_t& out);
void Read(Value const& value, std::uint64_t& out);
void Read(Value const& value, double& out);
void Read(Value const& value, float& out);
void Read(Value const& value, std::string& out);
void Read(Value const& value, Decimal& out);
void Read(Value const& value, Guid& out);
void Write(Writer& out, Decimal const& value);
void Write(Writer& out, Guid const& value);
[[noreturn]] void Mismatch(char const* expected, Value const& value);

template<typename T> struct ScalarBinder {
    static void Read(Value const& value, T& out, ReadContext&) { Detail::Read(value, out); }
    static void Write(Writer& out, T const& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            out.Bool(value);
        else if constexpr (std::is_floating_point_v<T>)
            out.Double(value);
        else if constexpr (std::is_signed_v<T> && std::is_integral_v<T>)
            out.Integer(value);
        else if constexpr (std::is_integral_v<T>)
            out.Unsigned(value);
        else if constexpr (std::is_same_v<T, std::string>)
            out.String(value);
        else
            Detail::Write(out, value);
    }
};
} // namespace Detail

template<> struct Binder<bool> : Detail::ScalarBinder<bool> {
};
template<> struct Binder<std::int32_t> : Detail::ScalarBinder<std::int32_t> {
};
template<> struct Binder<std::uint32_t> : Detail::ScalarBinder<std::uint32_t> {
};
template<> struct Binder<std::int64_t> : Detail::ScalarBinder<std::int64_t> {
};
template<> struct Binder<std::uint64_t> : Detail::ScalarBinder<std::uint64_t> {
};
template<> struct Binder<double> : Detail::ScalarBinder<double> {
};
template<> struct Binder<float> : Detail::ScalarBinder<float> {
};
template<> struct Binder<std::string> : Detail::ScalarBinder<std::string> {
};
template<> struct Binder<Decimal> : Detail::ScalarBinder<Decimal> {
};
template<> struct Binder<Guid> : Detail::ScalarBinder<Guid> {
};

// A document fragment kept as it is.
template<> struct Binder<Value> {
    static void Read(Value const& value, Value& out, ReadContext&) { out = value; }
    static void Write(Writer& out, Value const& value) { out.Raw(value.Dump()); }
};

// Null means "no value"; anything else is read as T.
template<typename T> struct Binder<std::optional<T>> {
    static void Read(Value const& value, std::optional<T>& out, ReadContext& context)
    {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        bool const had = out.has_value();
        if (!had)
            out.emplace();
        try {
            Binder<T>::Read(value, *out, context);
        } catch (...) {
            if (!had)
                out.reset();
            throw;
        }
    }
    static void Write(Writer& out, std::optional<T> const& value)
    {
        if (value)
            Binder<T>::Write(out, *value);
        else
            out.Null();
    }
};

// Lists: null reads as empty; an element that cannot be read is left out.
template<typename T> struct Binder<std::vector<T>> {
    static void Read(Value const& value, std::vector<T>& out, ReadContext& context)
    {
        if (value.IsNull()) {
            out.clear();
            return;
        }
        if (!value.IsArray())
            Detail::Mismatch("an array", value);
        auto const& items = value.Items();
        out.clear();
        out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            context.PushIndex(i);
            out.emplace_back();
            try {
                Binder<T>::Read(items[i], out.back(), context);
            } catch (ConversionError const& error) {
                out.pop_back();
                context.Fail(error.what());
            }
            context.Pop();
        }
    }
    static void Write(Writer& out, std::vector<T> const& value)
    {
        out.Char('[');
        bool first = true;
        for (auto const& item : value) {
            if (!first)
                out.Char(',');
            first = false;
            Binder<T>::Write(out, item);
        }
        out.Char(']');
    }
};

// Models: every declared field, in declaration order. Null reads as a default model.
template<JsonModel T> struct Binder<T> {
    static void Read(Value const& value, T& out, ReadContext& context)
    {
        if (value.IsNull()) {
            out = T {};
            return;
        }
        if (!value.IsObject())
            Detail::Mismatch("an object", value);
        std::size_t hint = 0;
        std::apply([&](auto const&... field) { (ReadField(value, out, field, context, hint), ...); }, T::JsonMembers());
    }

    static void Write(Writer& out, T const& value)
    {
        out.Char('{');
        bool first = true;
        std::apply([&](auto const&... field) { (WriteField(out, value, field, first), ...); }, T::JsonMembers());
        out.Char('}');
    }

private:
    template<typename Class, typename Member>
    static void ReadField(Value const& object, T& out, Field<Class, Member> const& field, ReadContext& context, std::size_t& hint)
    {
        Value const* member = object.Find(field.Name, hint);
        if (!member)
            return;
        context.PushName(field.Name);
        try {
            Binder<Member>::Read(*member, out.*field.Pointer, context);
        } catch (ConversionError const& error) {
            context.Fail(error.what());
        }
        context.Pop();
    }

    template<typename Class, typename Member>
    static void WriteField(Writer& out, T const& value, Field<Class, Member> const& field, bool& first)
    {
        if (!first)
            out.Char(',');
        first = false;
        out.Name(field.Name);
        Binder<Member>::Write(out, value.*field.Pointer);
    }
};

} // namespace Platform::Json
