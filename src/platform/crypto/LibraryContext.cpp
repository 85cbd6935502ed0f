// The library context: providers loaded into a context of our own, DES fetched once.
#include "platform/crypto/LibraryContext.h"

#include "platform/crypto/CryptoError.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace Platform::Crypto {

// Owns a private OpenSSL context with the providers loaded into it, and turns failed OpenSSL calls
// into CryptoError. The constructor loads the default provider; the first DES request loads the
// legacy one and keeps the outcome, cipher or failure text, for later calls. Provider unloads its
// handle when its owning pointer is reset, which has to happen before the context is freed.
struct LibraryContext::Provider {
    OSSL_PROVIDER* handle;
    ~Provider() { OSSL_PROVIDER_unload(handle); }
};

std::string TakeOpenSslErrors()
{
    std::string text;
    // Reading an entry also removes it, so old errors do not turn up in a later message. Two
    // queued errors come out oldest first, joined as "first; second".
    while (auto const code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        if (!text.empty())
            text += "; ";
        text += buffer;
    }
    return text.empty() ? std::string("OpenSSL reported no reason") : text;
}

void FailStep(std::string step)
{
    throw CryptoError(std::move(step), TakeOpenSslErrors());
}

LibraryContext::LibraryContext(std::optional<std::string> modulesFolder)
{
    _context = OSSL_LIB_CTX_new();
    if (!_context)
        FailStep("create OpenSSL library context");
    if (modulesFolder && !OSSL_PROVIDER_set_default_search_path(_context, modulesFolder->c_str())) {
        // The destructor does not run when a constructor throws, so the context has to be freed by
        // hand here.
        OSSL_LIB_CTX_free(_context);
        FailStep("set OpenSSL module folder");
    }
    auto* const provider = OSSL_PROVIDER_load(_context, "default");
    if (!provider) {
        OSSL_LIB_CTX_free(_context);
        FailStep("load OpenSSL default provider");
    }
    _default.reset(new Provider { provider });
}

LibraryContext::~LibraryContext()
{
    // Released in reverse order of acquisition: cipher, providers, then the context they belong
    // to. The cipher is null if DES was never requested, which EVP_CIPHER_free accepts.
    EVP_CIPHER_free(_desCbc);
    _legacy.reset();
    _default.reset();
    OSSL_LIB_CTX_free(_context);
}

LibraryContext& LibraryContext::Shared()
{
    // Never destroyed: other statics may still encrypt while the process exits.
    static auto* const shared = new LibraryContext();
    return *shared;
}

evp_cipher_st const* LibraryContext::DesCbc()
{
    // A plain return also completes the once_flag, so a failed load is not retried. The text is
    // stored because building it empties the error queue, and later callers still need the reason.
    std::call_once(_legacyOnce, [this] {
        auto* const provider = OSSL_PROVIDER_load(_context, "legacy");
        if (!provider) {
            _legacyFailure = "DES needs OpenSSL's legacy provider module (legacy.so, shipped with libssl3), "
                             "which could not be loaded ("
                + TakeOpenSslErrors()
                + "); "
                  "install it or point OPENSSL_MODULES at its folder";
            return;
        }
        _legacy.reset(new Provider { provider });
        _desCbc = EVP_CIPHER_fetch(_context, "DES-CBC", nullptr);
        if (!_desCbc)
            _legacyFailure = "the legacy provider offers no DES-CBC (" + TakeOpenSslErrors() + ")";
    });
    if (!_desCbc)
        throw CryptoError("load DES-CBC", _legacyFailure);
    return _desCbc;
}

} // namespace Platform::Crypto
