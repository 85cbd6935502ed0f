// Field: one model member bound to its JSON name.
#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

namespace Platform::Json {

// A model lists its members once, in declaration order, and the reader and writer do the rest:
//
//     struct SumModel {
//         std::string Currency;
//         Platform::Json::Decimal Sum;
//         static constexpr auto JsonMembers()
//         {
//             using Platform::Json::Field;
//             return std::tuple(Field("currency", &SumModel::Currency), Field("sum", &SumModel::Sum));
//         }
//     };
template<typename Class, typename Member> struct Field {
    constexpr Field(std::string_view name, Member Class::*pointer) noexcept
        : Name(name)
        , Pointer(pointer)
    {
    }

    std::string_view Name;
    Member Class::*Pointer;
};

template<typename T>
concept JsonModel = requires
{
    T::JsonMembers();
};

} // namespace Platform::Json
