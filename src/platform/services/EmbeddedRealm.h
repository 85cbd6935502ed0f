// EmbeddedRealm: a runeholm-realm started on loopback as the game's own server.
#pragma once

#include "platform/services/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace Platform::Services {

class EmbeddedRealmError : public std::runtime_error {
public:
    EmbeddedRealmError(std::string const& step, std::string const& cause)
        : std::runtime_error("Embedded realm: " + step + ": " + cause)
    {
    }
};

// Runs `runeholm-realm serve --db <database> --listen 127.0.0.1:0 --exit-with-parent --dev-google`
// (the development Google issuer serves desktop runs of the Google sign-in), waits for the
// line "REALM_URL=<address>" and keeps the realm until destroyed (SIGTERM, then it is reaped). What
// the realm prints afterwards is drained so that it never blocks on a full pipe. The realm also ends
// by itself when this process does, however it ends: it watches the pipe to its standard input, and
// the death of the thread that started it, so create this on a thread that lives as long as the
// realm should.
class EmbeddedRealm {
public:
    EmbeddedRealm(std::string const& program, std::filesystem::path const& database,
        std::chrono::milliseconds startTimeout = std::chrono::seconds(30));
    ~EmbeddedRealm();
    EmbeddedRealm(EmbeddedRealm const&) = delete;
    EmbeddedRealm& operator=(EmbeddedRealm const&) = delete;

    // "http://127.0.0.1:PORT", no trailing slash.
    std::string const& Url() const { return _url; }
    pid_t Pid() const { return _process->Pid(); }

    // RUNEHOLM_REALM when set; else runeholm-realm beside the running program; else the one this
    // build made; empty when there is none.
    static std::string LocateProgram();

private:
    std::unique_ptr<ChildProcess> _process;
    std::string _url;
    std::thread _drain;
};

} // namespace Platform::Services
