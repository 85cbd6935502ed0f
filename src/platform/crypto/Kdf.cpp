// PBKDF2 through the KDF interface of our library context.
#include "platform/crypto/Kdf.h"

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/LibraryContext.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>

namespace Platform::Crypto {

namespace {

// Derives key bytes from a password and salt with OpenSSL's PBKDF2. The two public functions
// differ only in the digest name and share one helper, which checks the counts, fetches the
// algorithm from the shared library context, passes its settings as a parameter array and returns
// the filled buffer. The two deleters let unique_ptr release the OpenSSL handles even when a later
// step throws.
struct KdfFree {
    void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
};
struct KdfContextFree {
    void operator()(EVP_KDF_CTX* c) const { EVP_KDF_CTX_free(c); }
};

Bytes Pbkdf2(char const* digest, ByteView password, ByteView salt, unsigned iterations, std::size_t length)
{
    std::string const step = std::string("PBKDF2-HMAC-") + digest;
    // Checked before any OpenSSL call, so the message states the bad argument and does not depend
    // on the error queue.
    if (iterations == 0 || length == 0)
        throw CryptoError(step, "iterations and length must be positive");
    std::unique_ptr<EVP_KDF, KdfFree> kdf(EVP_KDF_fetch(LibraryContext::Shared().Get(), "PBKDF2", nullptr));
    if (!kdf)
        FailStep(step + " fetch");
    std::unique_ptr<EVP_KDF_CTX, KdfContextFree> context(EVP_KDF_CTX_new(kdf.get()));
    if (!context)
        FailStep(step + " context");
    // OpenSSL wants a non-null pointer even for empty octet strings.
    static unsigned char empty = 0;
    // The casts only satisfy OSSL_PARAM's non-const pointers; the derivation reads these buffers
    // and does not write them.
    auto* const pass = password.empty() ? &empty : const_cast<unsigned char*>(password.data());
    auto* const saltData = salt.empty() ? &empty : const_cast<unsigned char*>(salt.data());
    // Plain PKCS#5 rules, without SP 800-132's lower bounds: the stored format uses 8-byte salts.
    int pkcs5 = 1;
    // The entries hold pointers, not copies, so iterations, pkcs5 and both input buffers must stay
    // alive until the derive call returns. The 0 after the digest name makes OpenSSL measure the
    // string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, const_cast<char*>(digest), 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, pass, password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltData, salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    Bytes out(length);
    if (EVP_KDF_derive(context.get(), out.data(), out.size(), params) != 1)
        FailStep(step + " derive");
    return out;
}

} // namespace

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, unsigned iterations, std::size_t length)
{
    return Pbkdf2("SHA1", password, salt, iterations, length);
}

Bytes Pbkdf2HmacSha256(ByteView password, ByteView salt, unsigned iterations, std::size_t length)
{
    return Pbkdf2("SHA256", password, salt, iterations, length);
}

} // namespace Platform::Crypto
