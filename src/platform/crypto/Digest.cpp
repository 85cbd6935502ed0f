// Digests and HMACs fetched from our library context.
#include "platform/crypto/Digest.h"

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/LibraryContext.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

namespace Platform::Crypto {

namespace {

// Computes digests and HMACs over whole buffers with OpenSSL. The public functions only choose an
// algorithm name; Digest and Hmac fetch the implementation from the shared LibraryContext, run it
// and return the raw bytes. The deleters release each fetched object and context on every way out,
// an exception included.
struct MdFree {
    void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};
struct MacFree {
    void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
};
struct MacContextFree {
    void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
};

Bytes Digest(char const* name, ByteView data)
{
    std::string const step = name;
    std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(LibraryContext::Shared().Get(), name, nullptr));
    if (!md)
        FailStep(step + " fetch");
    // The algorithm itself gives the buffer size, 16 bytes for MD5 and 32 for SHA256.
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md.get())));
    unsigned int length = 0;
    if (!EVP_Digest(data.data(), data.size(), out.data(), &length, md.get(), nullptr))
        FailStep(step + " digest");
    out.resize(length);
    return out;
}

Bytes Hmac(char const* digest, ByteView key, ByteView data)
{
    std::string const step = std::string("HMAC-") + digest;
    std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(LibraryContext::Shared().Get(), "HMAC", nullptr));
    if (!mac)
        FailStep(step + " fetch");
    std::unique_ptr<EVP_MAC_CTX, MacContextFree> context(EVP_MAC_CTX_new(mac.get()));
    if (!context)
        FailStep(step + " context");
    // HMAC learns its hash through this list, which must close with the end marker. Length 0 makes
    // OpenSSL measure the string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digest), 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty key is legal HMAC; OpenSSL still wants a pointer.
    static unsigned char const empty = 0;
    // The size passed stays 0 for an empty key, so the placeholder byte is never read as key
    // material.
    if (!EVP_MAC_init(context.get(), key.empty() ? &empty : key.data(), key.size(), params))
        FailStep(step + " init");
    if (!EVP_MAC_update(context.get(), data.data(), data.size()))
        FailStep(step + " update");
    // Asked only after init, since the size depends on the digest set there: 48 bytes for SHA384,
    // 64 for SHA512.
    Bytes out(EVP_MAC_CTX_get_mac_size(context.get()));
    std::size_t length = 0;
    if (!EVP_MAC_final(context.get(), out.data(), &length, out.size()))
        FailStep(step + " final");
    out.resize(length);
    return out;
}

} // namespace

Bytes Md5(ByteView data)
{
    return Digest("MD5", data);
}

Bytes Sha256(ByteView data)
{
    return Digest("SHA256", data);
}

Bytes HmacSha256(ByteView key, ByteView data)
{
    return Hmac("SHA256", key, data);
}

Bytes HmacSha384(ByteView key, ByteView data)
{
    return Hmac("SHA384", key, data);
}

Bytes HmacSha512(ByteView key, ByteView data)
{
    return Hmac("SHA512", key, data);
}

} // namespace Platform::Crypto
