// IPlayerPrefs: the string store the client keeps its tokens in.
#pragma once

#include <string>

namespace Data {

class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual void SetString(std::string const& key, std::string const& value) = 0;
    // The value; "" when the key is absent or its value cannot be read.
    virtual std::string GetString(std::string const& key) = 0;
    // The value when the key is present (even when it reads as ""), else defaultValue.
    virtual std::string GetString(std::string const& key, std::string const& defaultValue) = 0;
    virtual void DeleteString(std::string const& key) = 0;
    virtual bool HasKey(std::string const& key) = 0;
    // Clears the whole store, plain entries included.
    virtual void DeleteAll() = 0;
};

} // namespace Data
