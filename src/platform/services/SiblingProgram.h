// SiblingProgram: finding a helper program that ships next to the running one.
#pragma once

#include <string>

namespace Platform::Services {

class SiblingProgram {
public:
    // The program named by the environment variable `variable` when it is set; else `name` beside
    // the running program when it is executable there; else `built` (where this build made it, may
    // be null) when that is executable; empty when there is none.
    static std::string Locate(char const* variable, std::string const& name, char const* built);
};

} // namespace Platform::Services
