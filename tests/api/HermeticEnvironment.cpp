// Keeps the developer's own settings file and RUNEHOLM_* variables out of these tests.
#include "core/DeploymentSettings.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs before main, so before anything loads the current settings.
struct HermeticEnvironment {
    HermeticEnvironment()
    {
        auto const folder = std::filesystem::temp_directory_path() / "runeholm-api-tests-config";
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        for (auto const& definition : Data::DeploymentSettings::Definitions())
            ::unsetenv(("RUNEHOLM_" + std::string(definition.key)).c_str());
    }
} const hermeticEnvironment;

} // namespace
