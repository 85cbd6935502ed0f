// The crypto helpers a request may pay for: an HMAC over a token, Base64, a digest.
#include "platform/crypto/Base64.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Kdf.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Platform::Crypto;

// Times four crypto helpers on fixed inputs, each built once outside the timed loop. This text of
// 300 characters stands for the part of a token that gets signed.
std::string const signingInput(300, 'x');

void HmacSha256OfAToken(benchmark::State& state)
{
    // The key is 32 bytes, shorter than SHA-256's 64-byte block, so HMAC pads it and needn't hash
    // it first.
    auto const key = AsBytes("a 32-byte signing key for tokens");
    for (auto _ : state)
        benchmark::DoNotOptimize(HmacSha256(key, AsBytes(signingInput)));
}
BENCHMARK(HmacSha256OfAToken);

void Md5OfAKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Md5(AsBytes("REFRESH_TOKEN")));
}
BENCHMARK(Md5OfAKey);

void Pbkdf2Sha1Thousand(benchmark::State& state)
{
    Bytes const salt(8, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(Pbkdf2HmacSha1(AsBytes("Wm7pLx3QaZr9TeYb2NcK"), salt, 1000, 8));
}
BENCHMARK(Pbkdf2Sha1Thousand);

void Base64RoundTrip(benchmark::State& state)
{
    Bytes const data(4096, 0x5a);
    for (auto _ : state)
        benchmark::DoNotOptimize(Base64Decode(Base64Encode(data)));
    // Counts the raw 4096 bytes per pass, not the 5464 characters of their Base64 form.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(Base64RoundTrip);

} // namespace
