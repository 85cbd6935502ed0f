// SecurePlayerPrefs: IPlayerPrefs over the engine's store, with hashed keys and encrypted values.
#pragma once

#include "core/IEncryption.h"
#include "core/IPlayerPrefs.h"

#include <memory>
#include <string>

namespace Platform::Engine {
class PlayerPrefs;
}

namespace Data {

// Keys are stored as the upper-case hex MD5 of their UTF-8 bytes, values as the IEncryption text
// under the pass phrase (the PREFS_PASS_PHRASE setting). Nothing is saved to disk here: the
// engine's store saves on its own schedule or when asked. Main thread only, like the store.
class SecurePlayerPrefs final : public IPlayerPrefs {
public:
    // The engine's own store, the configured pass phrase and DES.
    SecurePlayerPrefs();
    SecurePlayerPrefs(Platform::Engine::PlayerPrefs& store, std::string passPhrase, std::shared_ptr<IEncryption> encryption = nullptr);

    void SetString(std::string const& key, std::string const& value) override;
    std::string GetString(std::string const& key) override;
    std::string GetString(std::string const& key, std::string const& defaultValue) override;
    void DeleteString(std::string const& key) override;
    bool HasKey(std::string const& key) override;
    void DeleteAll() override;

    // The stored form of a key.
    static std::string HashKey(std::string const& key);

private:
    Platform::Engine::PlayerPrefs& _store;
    std::string _passPhrase;
    std::shared_ptr<IEncryption> _encryption;
};

} // namespace Data
