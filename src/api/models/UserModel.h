// UserModel: the signed-in player.
#pragma once

#include "api/models/AccountsModel.h"
#include "api/models/ValueTypes.h"
#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

// Holds the player's identity and nests the accounts as a model, mapped to JSON through
// JsonMembers. It is a snapshot: changing the nickname through IUserRepository does not alter a
// copy already held.
struct UserModel {
    Guid Id;
    std::string Nickname;
    std::string Email;
    AccountsModel Accounts;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("id", &UserModel::Id), Field("nickname", &UserModel::Nickname), Field("email", &UserModel::Email),
            Field("accounts", &UserModel::Accounts));
    }
};

} // namespace Data::Models
