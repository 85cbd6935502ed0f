// RealmSettings: environment overrides.
#include "realm/host/RealmSettings.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace Realm {

namespace {
// Overrides the defaults from environment variables: Env treats an empty value as unset, and
// Number and Seed turn text into checked integers. A bad number throws std::invalid_argument
// naming the variable, and fields assigned before it keep their new values.
char const* Env(char const* name)
{
    char const* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Both bounds are allowed. Trailing text such as "12x" is refused because end stops at the "x".
// Overflow needs no errno check here: strtoll returns its extreme value, which lies outside the
// ranges passed below.
std::int64_t Number(char const* name, char const* value, std::int64_t low, std::int64_t high)
{
    char* end = nullptr;
    long long parsed = std::strtoll(value, &end, 10);
    if (!end || *end || parsed < low || parsed > high)
        throw std::invalid_argument(
            std::string(name) + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return parsed;
}
std::uint64_t Seed(char const* name, char const* value)
{
    char* end = nullptr;
    // On overflow strtoull returns its maximum, which is also a valid seed, so only errno tells
    // them apart, and the call does not clear errno itself. The "-" test refuses "-1", which would
    // otherwise wrap to that maximum.
    errno = 0;
    unsigned long long parsed = std::strtoull(value, &end, 10);
    if (!end || *end || errno == ERANGE || *value == '-')
        throw std::invalid_argument(std::string(name) + " must be a whole number from 0 to 18446744073709551615");
    return parsed;
}
} // namespace

void RealmSettings::ApplyEnvironment()
{
    // Read without Env, so a variable that is set but empty clears the folder.
    if (char const* v = std::getenv("RUNEHOLM_ART_DIR"))
        artDir = v;
    if (auto* v = Env("RUNEHOLM_REALM_DEMO_USER"))
        demoUsername = v;
    if (auto* v = Env("RUNEHOLM_REALM_DEMO_PASSWORD"))
        demoPassword = v;
    if (auto* v = Env("RUNEHOLM_REALM_PBKDF2_ITERATIONS"))
        pbkdf2Iterations = static_cast<unsigned>(Number("RUNEHOLM_REALM_PBKDF2_ITERATIONS", v, 1000, 10'000'000));
    if (auto* v = Env("RUNEHOLM_REALM_TOKEN_LIFETIME"))
        accessTokenLifetimeSeconds = Number("RUNEHOLM_REALM_TOKEN_LIFETIME", v, 10, 30 * 24 * 3600);
    if (auto* v = Env("RUNEHOLM_REALM_GOOGLE_CLIENT_ID"))
        googleWebClientId = v;
    if (auto* v = Env("RUNEHOLM_REALM_ISSUER"))
        issuer = v;
    if (auto* v = Env("RUNEHOLM_REALM_ECONOMY_SEED"))
        economySeed = Seed("RUNEHOLM_REALM_ECONOMY_SEED", v);
    if (auto* v = Env("RUNEHOLM_REALM_MAX_CONNECTIONS"))
        maxConnections = static_cast<int>(Number("RUNEHOLM_REALM_MAX_CONNECTIONS", v, 1, 1'000'000));
}

bool RealmSettings::IsLoopback() const
{
    return listenAddress == "127.0.0.1" || listenAddress == "::1" || listenAddress == "localhost" || listenAddress.rfind("127.", 0) == 0;
}

} // namespace Realm
