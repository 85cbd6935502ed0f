// SettingsResponse: the server's client settings.
#pragma once

#include "api/models/SettingModel.h"
#include "platform/json/Field.h"

#include <tuple>
#include <vector>

namespace Data::Models {

// Wraps the list of settings under the JSON key settings. It is a plain vector, so finding one
// means searching by SettingModel::Entry.
struct SettingsResponse {
    std::vector<SettingModel> Settings;

    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(Field("settings", &SettingsResponse::Settings));
    }
};

} // namespace Data::Models
