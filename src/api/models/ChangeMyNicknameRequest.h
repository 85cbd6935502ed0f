// ChangeMyNicknameRequest: sets the player's nickname.
#pragma once

#include "platform/json/Field.h"

#include <string>
#include <tuple>

namespace Data::Models {

struct ChangeMyNicknameRequest {
    std::string NewNickname;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        // The key is "nickname", not the member's name, so renaming NewNickname in C++ leaves the
        // JSON form as it is.
        return std::tuple(Field("nickname", &ChangeMyNicknameRequest::NewNickname));
    }
};

} // namespace Data::Models
