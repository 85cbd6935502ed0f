// SignInProvider: the provider names stored beside the access token (compared ordinally).
#pragma once

namespace Data {

class SignInProvider {
public:
    static inline constexpr char const* Apple = "Apple";
    static inline constexpr char const* Google = "Google";
    static inline constexpr char const* Velmira = "Velmira";
};

} // namespace Data
