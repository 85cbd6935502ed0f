// PlayerPrefsKey: the names under which the client keeps tokens and small settings.
#pragma once

namespace Data {

// "ID", "ID_PROVIDER" and "REFRESH_TOKEN" only ever go through the secure store; "LanguageNum"
// and "TrainingVersion" live in the engine's plain store.
class PlayerPrefsKey {
public:
    static inline constexpr char const* AccessToken = "ID";
    static inline constexpr char const* TokenProvider = "ID_PROVIDER";
    static inline constexpr char const* RefreshToken = "REFRESH_TOKEN";
    static inline constexpr char const* PveLastSessionToken = "PVE_LAST_SESSION_TOKEN";
    static inline constexpr char const* LanguageId = "LanguageNum";
    static inline constexpr char const* TrainingVersion = "TrainingVersion";
};

} // namespace Data
