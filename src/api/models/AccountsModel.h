// AccountsModel: ids of the player's ledger accounts.
#pragma once

#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <tuple>

namespace Data::Models {

// Groups five ids of the same Guid type, one per account. Because the compiler cannot tell them
// apart, each key in JsonMembers must be paired with its own member; a swapped pair would still
// build and direct amounts to another account.
struct AccountsModel {
    Guid AccountId;
    Guid ToFeeAccountId;
    Guid ToStockAccountId;
    Guid ToBurnAccountId;
    Guid ChestAccountId;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("accountId", &AccountsModel::AccountId), Field("toFeeAccountId", &AccountsModel::ToFeeAccountId),
            Field("toStockAccountId", &AccountsModel::ToStockAccountId), Field("toBurnAccountId", &AccountsModel::ToBurnAccountId),
            Field("chestAccountId", &AccountsModel::ChestAccountId));
    }
};

} // namespace Data::Models
