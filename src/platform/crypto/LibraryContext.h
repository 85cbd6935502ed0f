// LibraryContext: the OpenSSL library context the crypto helpers fetch their algorithms from.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct ossl_lib_ctx_st;
struct evp_cipher_st;

namespace Platform::Crypto {

// Our own context, not OpenSSL's default one: DES needs the "legacy" provider, and loading that
// into the default context would widen what every TLS connection of the process may negotiate.
// "default" is loaded at construction; "legacy" only when DES is first asked for, so a missing
// legacy module fails DES alone, with a clear error. Thread-safe after construction.
class LibraryContext {
public:
    // modulesFolder overrides where provider modules are looked for (tests point it elsewhere).
    explicit LibraryContext(std::optional<std::string> modulesFolder = std::nullopt);
    ~LibraryContext();
    LibraryContext(LibraryContext const&) = delete;
    LibraryContext& operator=(LibraryContext const&) = delete;

    static LibraryContext& Shared();

    ossl_lib_ctx_st* Get() const noexcept { return _context; }
    // DES-CBC from the legacy provider; raises CryptoError when the provider cannot be loaded.
    evp_cipher_st const* DesCbc();

private:
    struct Provider;
    ossl_lib_ctx_st* _context = nullptr;
    std::unique_ptr<Provider> _default;
    std::unique_ptr<Provider> _legacy;
    evp_cipher_st* _desCbc = nullptr;
    std::once_flag _legacyOnce;
    std::string _legacyFailure;
};

// The text of OpenSSL's error queue for this thread (emptied on the way), or a fallback.
std::string TakeOpenSslErrors();
[[noreturn]] void FailStep(std::string step);

} // namespace Platform::Crypto
