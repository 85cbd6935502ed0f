// PositionalReader: one element at a time of a hub array, for readers that convert as they go.
#pragma once

#include "hubs/pve/PositionalBinder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Data::Models::PveHub {

// The account events' readers, whose members need their own conversions, take their elements one
// by one here; models whose members convert by type use PositionalBinder instead. Each element
// follows PositionalBinder's rules and fails the same way; the caller wraps the failure in
// MsgpackSerializationException.
class PositionalReader {
public:
    explicit PositionalReader(Platform::Net::MsgpackValue const& msgpackObject);

    std::int64_t Int64(std::size_t index) const { return Element<std::int64_t>(index); }
    bool Bool(std::size_t index) const { return Element<bool>(index); }
    std::string Text(std::size_t index) const { return Element<std::string>(index); }
    Platform::Json::Guid Guid(std::size_t index) const { return Element<Platform::Json::Guid>(index); }

    // Each element through T's own constructor from a value.
    template<typename T> std::vector<T> List(std::size_t index) const
    {
        ReadPath const path(_root, {}, index);
        auto const& items = Detail::ListOf(At(index, path), path);
        std::vector<T> out;
        out.reserve(items.size());
        for (auto const& item : items)
            out.emplace_back(item);
        return out;
    }

private:
    Platform::Net::MsgpackValue const& At(std::size_t index, ReadPath const& path) const
    {
        if (index >= _items.size())
            Detail::Missing(path, _items.size());
        return _items[index];
    }

    template<typename T> T Element(std::size_t index) const
    {
        ReadPath const path(_root, {}, index);
        T out {};
        PositionalBinder<T>::Read(At(index, path), out, path);
        return out;
    }

    ReadPath _root;
    Platform::Net::MsgpackValue::List const& _items;
};

} // namespace Data::Models::PveHub
