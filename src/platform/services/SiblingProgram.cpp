// SiblingProgram: the environment, the running program's folder, then the build's own output.
#include "platform/services/SiblingProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Platform::Services {

// Tries three places in order and returns the first hit. The environment's value is returned
// without checking that it can be run, while the other two need execute permission. An unreadable
// /proc/self/exe only skips the second place.
std::string SiblingProgram::Locate(char const* variable, std::string const& name, char const* built)
{
    namespace fs = std::filesystem;
    if (char const* configured = std::getenv(variable); configured && *configured)
        return configured;
    std::error_code error;
    fs::path const self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path const beside = self.parent_path() / name;
        if (access(beside.c_str(), X_OK) == 0)
            return beside.string();
    }
    if (built && access(built, X_OK) == 0)
        return built;
    return {};
}

} // namespace Platform::Services
