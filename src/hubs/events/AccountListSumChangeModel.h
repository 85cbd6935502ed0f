// AccountListSumChangeModel: the balances that changed, payload of "AccountListSumChanged".
#pragma once

#include "hubs/events/AccountSumChangeModel.h"

#include <vector>

namespace Data::Models::EventsHub {

struct AccountListSumChangeModel {
    std::vector<AccountSumChangeModel> Changes;

    AccountListSumChangeModel() = default;
    // Reads [[change]…]; throws MsgpackSerializationException.
    explicit AccountListSumChangeModel(Platform::Net::MsgpackValue const& msgpackObject);

    std::string ToString() const;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("Changes", &AccountListSumChangeModel::Changes));
    }
};

} // namespace Data::Models::EventsHub
