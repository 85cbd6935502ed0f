// GoogleAccountPrefsStore: keeps the desktop Google sign-in's remembered account in the secure store.
#pragma once

#include "core/IPlayerPrefs.h"
#include "platform/services/IGoogleAccountStore.h"

namespace Data {

// A local sign-out (which empties the store) therefore also forgets the account.
class GoogleAccountPrefsStore final : public Platform::Services::IGoogleAccountStore {
public:
    static inline constexpr char const* Key = "GOOGLE_ACCOUNT";

    explicit GoogleAccountPrefsStore(IPlayerPrefs& playerPrefs)
        : _playerPrefs(playerPrefs)
    {
    }

    std::optional<std::string> Load() override
    {
        if (!_playerPrefs.HasKey(Key))
            return std::nullopt;
        auto account = _playerPrefs.GetString(Key);
        return account.empty() ? std::nullopt : std::optional<std::string>(std::move(account));
    }
    void Save(std::string const& account) override { _playerPrefs.SetString(Key, account); }
    void Clear() override { _playerPrefs.DeleteString(Key); }

private:
    IPlayerPrefs& _playerPrefs;
};

} // namespace Data
