// FieldIndex: a cell of the board, read from the server and sent back in moves.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Data::Models::PveHub {

struct FieldIndex {
    std::int32_t Row = 0; // 0 is the top row
    std::int32_t Column = 0; // 0 is the left column

    FieldIndex() = default;
    FieldIndex(std::int32_t row, std::int32_t column)
        : Row(row)
        , Column(column)
    {
    }
    // Reads [row, column]; throws MsgpackSerializationException on a malformed payload.
    explicit FieldIndex(Platform::Net::MsgpackValue const& msgpackObject);

    // "[4,1]" for row 4, column 1.
    std::string ToString() const;
    // The two values as MessagePack integers.
    Platform::Net::MsgpackValue::List toMsgpack() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Row", &FieldIndex::Row), Field("Column", &FieldIndex::Column));
    }

    friend bool operator==(FieldIndex const&, FieldIndex const&) = default;
};

} // namespace Data::Models::PveHub
