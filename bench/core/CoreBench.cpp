// What a REST request pays in core services: reading a token from the secure store and its expiry test.
#include "core/DESEncryption.h"
#include "core/JWTService.h"
#include "core/JsonWebToken.h"
#include "core/SecurePlayerPrefs.h"
#include "platform/engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// Measures reading a token from the secure store, encrypting one with DES and testing its expiry.
// The three benchmarks take their token from one helper, and the two that encrypt share this pass
// phrase. Setup stays before each loop, so making the token is not timed.
constexpr char const* passPhrase = "Wm8nYj8HrFd3KyOi2SrF";

std::string SampleToken()
{
    // Expiry lies 3600 seconds ahead, so the token is still valid while a normal run tests it.
    auto const exp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() + 3600;
    return Data::JWT::JsonWebToken::Encode(
        nlohmann::json { { "sub", "5f0c6a1e" }, { "exp", exp }, { "iss", "realm" } }, "bench key", Data::JWT::JwtHashAlgorithm::HS256);
}

void SecureGetString(benchmark::State& state)
{
    auto const file = std::filesystem::temp_directory_path() / "runeholm-bench-prefs";
    {
        // The inner block ends the lives of the store and its wrapper before the file beneath them
        // is removed.
        Platform::Engine::PlayerPrefs store(file);
        Data::SecurePlayerPrefs prefs(store, passPhrase);
        prefs.SetString("ID", SampleToken());
        for (auto _ : state)
            benchmark::DoNotOptimize(prefs.GetString("ID"));
        store.DeleteAll();
    }
    std::filesystem::remove(file);
}
BENCHMARK(SecureGetString);

void DesEncrypt(benchmark::State& state)
{
    Data::DESEncryption des;
    auto const token = SampleToken();
    for (auto _ : state)
        benchmark::DoNotOptimize(des.Encrypt(token, passPhrase));
}
BENCHMARK(DesEncrypt);

void IsJwtExpired(benchmark::State& state)
{
    Data::JWTService service;
    auto const token = SampleToken();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.IsJwtExpired(token));
}
BENCHMARK(IsJwtExpired);

} // namespace
