// AdminCommands: "runeholm-realm admin ...", run against the realm's database file.
#pragma once

#include <string>
#include <vector>

namespace Realm {

class AdminCommands {
public:
    // Returns the process exit code; prints results to stdout and errors to stderr.
    static int Run(std::string const& databasePath, std::vector<std::string> const& arguments);
    static void PrintUsage();
};

} // namespace Realm
