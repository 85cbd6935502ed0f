// EmbeddedRealm: starting the realm, reading its address, stopping it.
#include "platform/services/EmbeddedRealm.h"

#include "platform/services/SiblingProgram.h"

namespace Platform::Services {

// Starts the realm as a child process and reads its output until it announces its address. From
// then on a thread discards further output until the destructor stops the child and joins it.
EmbeddedRealm::EmbeddedRealm(std::string const& program, std::filesystem::path const& database, std::chrono::milliseconds startTimeout)
{
    std::error_code error;
    if (database.has_parent_path())
        std::filesystem::create_directories(database.parent_path(), error);
    // Still clear when the path has no parent or the directory already exists.
    if (error)
        throw EmbeddedRealmError("prepare " + database.parent_path().string(), error.message());
    try {
        _process = std::make_unique<ChildProcess>(std::vector<std::string> {
            program, "serve", "--db", database.string(), "--listen", "127.0.0.1:0", "--exit-with-parent", "--dev-google" });
    } catch (std::exception const& failure) {
        throw EmbeddedRealmError("start", failure.what());
    }

    // One deadline for the whole wait, so other output lines do not extend it.
    auto const deadline = std::chrono::steady_clock::now() + startTimeout;
    std::string line;
    for (;;) {
        auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !_process->ReadLine(line, left)) {
            // Read before Stop, which ends the output itself and would hide a timeout.
            bool const late = !_process->OutputEnded();
            int const status = _process->Stop();
            throw EmbeddedRealmError("wait for its address",
                late ? "no REALM_URL line in time" : "it exited (status " + std::to_string(status) + ") before announcing its address");
        }
        // The prefix is 10 characters long; "REALM_URL=abc/\r" yields "abc".
        if (line.rfind("REALM_URL=", 0) == 0) {
            _url = line.substr(10);
            while (!_url.empty() && (_url.back() == '/' || _url.back() == '\r'))
                _url.pop_back();
            break;
        }
    }
    // Started last, so the loop above and this thread never read at the same time.
    _drain = std::thread([process = _process.get()] {
        std::string ignored;
        while (process->ReadLine(ignored)) { }
    });
}

// Stopping the child ends its output, which lets the draining thread leave its loop; joining first
// could block.
EmbeddedRealm::~EmbeddedRealm()
{
    _process->CloseInput();
    _process->Stop();
    _drain.join();
}

std::string EmbeddedRealm::LocateProgram()
{
#ifdef RUNEHOLM_REALM_BUILT
    char const* const built = RUNEHOLM_REALM_BUILT;
#else
    char const* const built = nullptr;
#endif
    return SiblingProgram::Locate("RUNEHOLM_REALM", "runeholm-realm", built);
}

} // namespace Platform::Services
