// SecurePlayerPrefs: MD5-named, DES-encrypted entries in the engine's preference store.
#include "core/SecurePlayerPrefs.h"

#include "core/DESEncryption.h"
#include "core/DeploymentSettings.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/engine/PlayerPrefs.h"

namespace Data {

SecurePlayerPrefs::SecurePlayerPrefs()
    : SecurePlayerPrefs(Platform::Engine::PlayerPrefs::Default(), DeploymentSettings::Current().Get(DeploymentSettings::PREFS_PASS_PHRASE))
{
}

// The store is held by reference and must outlive this object. A null encryption selects DES.
SecurePlayerPrefs::SecurePlayerPrefs(Platform::Engine::PlayerPrefs& store, std::string passPhrase, std::shared_ptr<IEncryption> encryption)
    : _store(store)
    , _passPhrase(std::move(passPhrase))
    , _encryption(encryption ? std::move(encryption) : std::make_shared<DESEncryption>())
{
}

// Existing entries are found only through this exact form, so changing the hash or the letter case
// would orphan them.
std::string SecurePlayerPrefs::HashKey(std::string const& key)
{
    using namespace Platform::Crypto;
    return ToHex(Md5(AsBytes(key)), HexCase::Upper);
}

void SecurePlayerPrefs::SetString(std::string const& key, std::string const& value)
{
    // Encrypt first: a failure stores nothing.
    auto stored = _encryption->Encrypt(value, _passPhrase);
    _store.SetString(HashKey(key), std::move(stored));
}

std::string SecurePlayerPrefs::GetString(std::string const& key)
{
    auto const hashed = HashKey(key);
    if (!_store.HasKey(hashed))
        return {};
    std::string plain;
    // The result can be ignored: TryDecrypt leaves plain empty on failure, so an unreadable entry
    // reads as "".
    _encryption->TryDecrypt(_store.GetString(hashed), _passPhrase, plain);
    return plain;
}

std::string SecurePlayerPrefs::GetString(std::string const& key, std::string const& defaultValue)
{
    // Presence decides, not readability: an entry that fails to decrypt gives "" and not
    // defaultValue.
    return HasKey(key) ? GetString(key) : defaultValue;
}

void SecurePlayerPrefs::DeleteString(std::string const& key)
{
    _store.DeleteKey(HashKey(key));
}

bool SecurePlayerPrefs::HasKey(std::string const& key)
{
    // Nothing is decrypted here, so true does not promise that GetString returns any text.
    return _store.HasKey(HashKey(key));
}

void SecurePlayerPrefs::DeleteAll()
{
    _store.DeleteAll();
}

} // namespace Data
