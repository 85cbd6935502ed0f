// IGoogleAccountStore: where the desktop Google sign-in remembers the chosen account.
#pragma once

#include <optional>
#include <string>

namespace Platform::Services {

// The remembered account is a credential (it renews ID tokens): implementations keep it in an
// encrypted store. Main thread only.
class IGoogleAccountStore {
public:
    virtual ~IGoogleAccountStore() = default;
    virtual std::optional<std::string> Load() = 0;
    virtual void Save(std::string const& account) = 0;
    virtual void Clear() = 0;
};

} // namespace Platform::Services
