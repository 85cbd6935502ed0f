// FieldModel: a whole board, Items[row][column] being the colour index of the cell.
#pragma once

#include "platform/json/Field.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data::Models::PveHub {

struct FieldModel {
    std::vector<std::vector<std::int32_t>> Items;

    FieldModel() = default;
    // Reads the positional array; throws MsgpackSerializationException on a malformed payload.
    explicit FieldModel(Platform::Net::MsgpackValue const& msgpackObject);

    // The JSON text form.
    std::string ToString() const;

    // In wire order: the array's element i is the member listed i-th.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Items", &FieldModel::Items));
    }
};

} // namespace Data::Models::PveHub
