// runeholm-realm: serve the realm, or run an admin command against its database.
#include "realm/app/AdminCommands.h"
#include "realm/host/RealmHost.h"
#include "realm/hubs/RealmHubs.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string DefaultDatabase()
{
    std::filesystem::path base;
    if (char const* data = std::getenv("XDG_DATA_HOME"); data && *data)
        base = data;
    else if (char const* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    return (base / "runeholm" / "realm.db").string();
}

void Usage()
{
    std::cout << "usage:\n"
                 "  runeholm-realm serve [--db FILE] [--listen ADDRESS:PORT] [--threads N] [--max-connections N]\n"
                 "                       [--quiet] [--exit-with-parent] [--dev-google]\n"
                 "  runeholm-realm admin [--db FILE] COMMAND ...\n"
                 "The database defaults to "
              << DefaultDatabase()
              << "; port 0 picks a free one.\n"
                 "--exit-with-parent: stop when standard input ends or the starting process dies (for a\n"
                 "client that runs its own realm on a pipe).\n"
                 "--dev-google: serve the development Google issuer under /identity/dev-google (for desktop\n"
                 "runs of the Google sign-in; it signs in any e-mail address without a password).\n";
    Realm::AdminCommands::PrintUsage();
}

// Why the realm could not write its database (the file, its journals, or the folder they are made
// in), or nothing. A realm that started anyway would answer every write, sign-in included, with 500.
std::optional<std::string> DatabaseNotWritable(std::string const& path)
{
    std::filesystem::path file(path);
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the database folder " + folder.string() + " is not writable (" + std::strerror(errno)
            + "); the realm keeps its journal files there";
    for (char const* suffix : { "", "-wal", "-shm" }) {
        std::string const name = path + suffix;
        if (access(name.c_str(), F_OK) == 0 && access(name.c_str(), R_OK | W_OK) != 0)
            return "the database file " + name + " is not writable (" + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

// Blocks until SIGINT or SIGTERM, or (watchInput) until standard input ends; says which.
std::string WaitForStop(sigset_t const& signals, bool watchInput)
{
    int const signalled = signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalled < 0)
        throw std::runtime_error(std::string("signalfd: ") + std::strerror(errno));
    pollfd ready[2] = { { signalled, POLLIN, 0 }, { watchInput ? STDIN_FILENO : -1, POLLIN, 0 } };
    std::string reason;
    while (reason.empty()) {
        if (poll(ready, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            reason = std::string("poll failed: ") + std::strerror(errno);
        } else if (ready[0].revents) {
            signalfd_siginfo info {};
            if (read(signalled, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
                reason = "signal " + std::to_string(info.ssi_signo);
        } else if (ready[1].revents) {
            // The client holds the other end; whatever it writes is ignored, its end closing means
            // it is gone, however it went.
            char chunk[256];
            ssize_t const n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                reason = "its client is gone";
        }
    }
    close(signalled);
    return reason;
}

int Serve(std::vector<std::string> const& args)
{
    Realm::RealmSettings settings;
    bool exitWithParent = false;
    settings.databasePath = DefaultDatabase();
    settings.ApplyEnvironment();
    for (size_t i = 0; i < args.size(); ++i) {
        bool hasValue = i + 1 < args.size();
        if (args[i] == "--db" && hasValue) {
            settings.databasePath = args[++i];
        } else if (args[i] == "--listen" && hasValue) {
            std::string listen = args[++i];
            size_t colon = listen.rfind(':');
            if (colon == std::string::npos)
                throw std::invalid_argument("--listen takes ADDRESS:PORT");
            settings.listenAddress = listen.substr(0, colon);
            if (settings.listenAddress.size() > 2 && settings.listenAddress.front() == '[')
                settings.listenAddress = settings.listenAddress.substr(1, settings.listenAddress.size() - 2);
            settings.port = static_cast<std::uint16_t>(std::stoi(listen.substr(colon + 1)));
        } else if (args[i] == "--threads" && hasValue) {
            settings.threads = std::max(1, std::stoi(args[++i]));
        } else if (args[i] == "--quiet") {
            settings.logRequests = false;
        } else if (args[i] == "--exit-with-parent") {
            exitWithParent = true;
        } else if (args[i] == "--dev-google") {
            settings.devGoogle = true;
        } else if (args[i] == "--max-connections" && hasValue) {
            settings.maxConnections = std::stoi(args[++i]);
            if (settings.maxConnections < 1)
                throw std::invalid_argument("--max-connections takes a number from 1");
        } else {
            Usage();
            return 2;
        }
    }
    std::filesystem::path parent = std::filesystem::path(settings.databasePath).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    if (auto problem = DatabaseNotWritable(settings.databasePath)) {
        std::fprintf(stderr, "runeholm-realm: %s\n", problem->c_str());
        return 2;
    }

    // Signals are read from a signalfd below, so every worker thread must start with them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (exitWithParent) {
        // A second line behind the pipe, for a client that hands its end on by mistake. The signal
        // comes when the thread that started us ends, so clients start the realm from a thread that
        // lives as long as they do; a parent already gone before this call is caught by the pipe.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
    }

    Realm::RealmHost realm(settings);
    Realm::Hubs::RealmHubs hubs(realm);
    realm.Start();
    std::printf("REALM_URL=%s\n", realm.BaseUrl().c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "realm: serving %s with database %s\n", realm.BaseUrl().c_str(), settings.databasePath.c_str());
    std::string const reason = WaitForStop(signals, exitWithParent);
    std::fprintf(stderr, "realm: stopping (%s)\n", reason.c_str());
    realm.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            Usage();
            return args.empty() ? 2 : 0;
        }
        std::string command = args[0];
        args.erase(args.begin());
        if (command == "serve")
            return Serve(args);
        if (command == "admin") {
            std::string db = DefaultDatabase();
            if (args.size() >= 2 && args[0] == "--db") {
                db = args[1];
                args.erase(args.begin(), args.begin() + 2);
            }
            return Realm::AdminCommands::Run(db, args);
        }
        Usage();
        return 2;
    } catch (std::exception const& e) {
        std::cerr << "runeholm-realm: " << e.what() << "\n";
        return 1;
    }
}
