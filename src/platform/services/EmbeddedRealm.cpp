// EmbeddedRealm: starting the realm, reading its address, stopping it.
#include "platform/services/EmbeddedRealm.h"

#include <unistd.h>

#include <cstdlib>

namespace Platform::Services {

EmbeddedRealm::EmbeddedRealm(std::string const& program, std::filesystem::path const& database,
                             std::chrono::milliseconds startTimeout)
{
    std::error_code error;
    if (database.has_parent_path())
        std::filesystem::create_directories(database.parent_path(), error);
    if (error)
        throw EmbeddedRealmError("prepare " + database.parent_path().string(), error.message());
    try {
        _process = std::make_unique<ChildProcess>(
            std::vector<std::string>{program, "serve", "--db", database.string(), "--listen", "127.0.0.1:0"});
    } catch (std::exception const& failure) {
        throw EmbeddedRealmError("start", failure.what());
    }

    auto const deadline = std::chrono::steady_clock::now() + startTimeout;
    std::string line;
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !_process->ReadLine(line, left)) {
            bool const late = !_process->OutputEnded();
            int const status = _process->Stop();
            throw EmbeddedRealmError("wait for its address", late
                ? "no REALM_URL line in time"
                : "it exited (status " + std::to_string(status) + ") before announcing its address");
        }
        if (line.rfind("REALM_URL=", 0) == 0) {
            _url = line.substr(10);
            while (!_url.empty() && (_url.back() == '/' || _url.back() == '\r'))
                _url.pop_back();
            break;
        }
    }
    _drain = std::thread([process = _process.get()] {
        std::string ignored;
        while (process->ReadLine(ignored)) { }
    });
}

EmbeddedRealm::~EmbeddedRealm()
{
    _process->CloseInput();
    _process->Stop();
    _drain.join();
}

std::string EmbeddedRealm::LocateProgram()
{
    namespace fs = std::filesystem;
    if (char const* configured = std::getenv("RUNEHOLM_REALM"); configured && *configured)
        return configured;
    std::error_code error;
    fs::path const self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path const beside = self.parent_path() / "runeholm-realm";
        if (access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
#ifdef RUNEHOLM_REALM_BUILT
    if (access(RUNEHOLM_REALM_BUILT, X_OK) == 0)
        return RUNEHOLM_REALM_BUILT;
#endif
    return {};
}

} // namespace Platform::Services
