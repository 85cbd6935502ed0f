// DESEncryption over the crypto layer; failures to decrypt are printed and read as "".
#include "core/DESEncryption.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Kdf.h"
#include "platform/crypto/Random.h"

#include <cstdio>
#include <stdexcept>

namespace Data {

namespace {

namespace Crypto = Platform::Crypto;
constexpr std::size_t ivSize = 8;

} // namespace

std::vector<std::uint8_t> const& DESEncryption::KeyFor(std::string const& password, std::span<std::uint8_t const> iv)
{
    std::string id(iv.begin(), iv.end());
    id += password;
    if (auto it = _keys.find(id); it != _keys.end())
        return it->second;
    // A new value is written with a new IV each time; forgetting all at once keeps this bounded.
    if (_keys.size() >= KeyCacheCapacity)
        _keys.clear();
    auto key = Crypto::Pbkdf2HmacSha1(Crypto::AsBytes(password), iv, Iterations, 8);
    return _keys.emplace(std::move(id), std::move(key)).first->second;
}

DESEncryption::DESEncryption(RandomSource random)
    : _random(random ? std::move(random) : RandomSource([](std::span<std::uint8_t> out) { Crypto::FillRandom(out); }))
{
}

std::string DESEncryption::Encrypt(std::string const& plainText, std::string const& password)
{
    if (password.empty())
        throw std::invalid_argument("Value cannot be null or empty. (Parameter 'password')");
    Crypto::Bytes output(ivSize);
    _random(output);
    auto const ciphertext = Crypto::DesCbcEncrypt(KeyFor(password, output), output, Crypto::AsBytes(plainText));
    output.insert(output.end(), ciphertext.begin(), ciphertext.end());
    return Crypto::Base64Encode(output);
}

bool DESEncryption::TryDecrypt(std::string const& cipherText, std::string const& password, std::string& plainText)
{
    plainText.clear();
    if (cipherText.empty() || password.empty())
        return false;
    try {
        auto const data = Crypto::Base64Decode(cipherText);
        if (data.size() < ivSize)
            throw std::invalid_argument("stored value of " + std::to_string(data.size()) + " bytes has no IV");
        Crypto::ByteView const iv(data.data(), ivSize);
        auto const plain = Crypto::DesCbcDecrypt(KeyFor(password, iv), iv, Crypto::ByteView(data).subspan(ivSize));
        std::string text = Crypto::ToString(plain);
        // Text written by other tools may open with a UTF-8 byte-order mark.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        plainText = std::move(text);
        return true;
    } catch (std::exception const& e) {
        // Deliberately not the game log: this names no key or value, only what failed.
        std::fprintf(stdout, "DESEncryption: cannot decrypt a stored value: %s\n", e.what());
        return false;
    }
}

} // namespace Data
