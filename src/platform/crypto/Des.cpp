// DES-CBC through the legacy provider of our library context.
#include "platform/crypto/Des.h"

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/LibraryContext.h"

#include <openssl/evp.h>

#include <memory>

namespace Platform::Crypto {

namespace {

// Encrypts and decrypts whole buffers with single DES in CBC mode through OpenSSL's EVP interface.
// Both directions go through Run, which checks the sizes, then initialises, updates and finalises
// one context in that order. A failing OpenSSL call goes to FailStep with the name of its step.
constexpr std::size_t block = 8;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes Run(ByteView key, ByteView iv, ByteView input, bool encrypt)
{
    char const* const name = encrypt ? "DES-CBC encrypt" : "DES-CBC decrypt";
    if (key.size() != block || iv.size() != block)
        throw CryptoError(name, "key and IV must be 8 bytes each");
    // Empty input is refused only when decrypting: padding turns even an empty plaintext into one
    // full block.
    if (!encrypt && (input.empty() || input.size() % block != 0))
        throw CryptoError(name, "ciphertext of " + std::to_string(input.size()) + " bytes is not whole blocks");
    auto const* const cipher = LibraryContext::Shared().DesCbc();
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context)
        FailStep(std::string(name) + " context");
    if (!EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr))
        FailStep(std::string(name) + " init");
    // Room for the padding, which adds 1 to 8 bytes. Encrypting 10 bytes reserves 18; update
    // writes 8, final writes 8 more, and the resize below trims to 16.
    Bytes out(input.size() + block);
    int written = 0;
    if (!EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())))
        FailStep(std::string(name) + " update");
    int last = 0;
    if (!EVP_CipherFinal_ex(context.get(), out.data() + written, &last))
        FailStep(std::string(name) + (encrypt ? " final" : " final (bad padding: damaged data or wrong key)"));
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

Bytes DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain)
{
    return Run(key, iv, plain, true);
}

Bytes DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher)
{
    return Run(key, iv, cipher, false);
}

} // namespace Platform::Crypto
