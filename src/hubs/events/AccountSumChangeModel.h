// AccountSumChangeModel: one changed balance of the player's accounts.
#pragma once

#include "platform/json/Decimal.h"
#include "platform/json/Field.h"
#include "platform/json/Guid.h"
#include "platform/net/signalr/MsgpackValue.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Data::Models::EventsHub {

struct AccountSumChangeModel {
    Platform::Json::Guid AccountId;
    std::string Currency;
    Platform::Json::Decimal AvailableAfter;

    AccountSumChangeModel() = default;
    // Reads [account id, currency, available after]; throws MsgpackSerializationException.
    explicit AccountSumChangeModel(Platform::Net::MsgpackValue const& msgpackObject);

    std::string ToString() const;

    // Any number style (sign, exponent, group separators, a currency sign), with "." as the
    // decimal separator whatever the device's language.
    static Platform::Json::Decimal ParseAmount(std::string_view text);

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("AccountId", &AccountSumChangeModel::AccountId), Field("Currency", &AccountSumChangeModel::Currency),
            Field("AvailableAfter", &AccountSumChangeModel::AvailableAfter));
    }
};

} // namespace Data::Models::EventsHub
