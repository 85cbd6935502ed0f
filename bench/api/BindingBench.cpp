// Lenient binding of a 500-hero envelope against a plain nlohmann parse of the same text.
#include "api/models/ApiResult.h"
#include "api/models/HeroAssetsResponse.h"
#include "platform/json/JsonSerializer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Times two ways of reading one JSON text. The text is built on first use and kept in a static, so
// both benchmarks read the same bytes and neither pays for building it inside its loop. One stops
// at the generic document tree; the other goes on to the typed result and checks that nothing was
// lost on the way.
std::string const& Envelope()
{
    static std::string const text = [] {
        std::string heroes;
        for (int i = 0; i < 500; ++i) {
            if (i)
                heroes += ',';
            // The fixed part of the id is 24 characters and the padded number 12, so 36 and the
            // terminator fit in 40.
            char id[40];
            std::snprintf(id, sizeof id, "0f8fad5b-d9cb-469f-a165-%012d", i);
            heroes += R"({"assetType":"hero","serverData":{"id":")" + std::string(id)
                + R"(","userId":"7c9e6679-7425-40de-944b-e07fc1f90ae7",)"
                  R"("nftId":null,"withdrawalDisallowed":false},"attributes":{"name":"hero-name-)"
                + std::to_string(i % 40)
                + R"(","race":"undead","ability":"shield","rarity":"epic","multiplier":1.5,"evoLevel":2,)"
                  R"("stats":{"level":7,"attack":120,"health":340,"recovery":12},"totalExperience":12345.678},"lockReason":null,"nftId":null})";
        }
        return R"({"data":{"heroes":[)" + heroes + R"(]},"error":null})";
    }();
    return text;
}

void PlainParse(benchmark::State& state)
{
    auto const& text = Envelope();
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void LenientBinding(benchmark::State& state)
{
    auto const& text = Envelope();
    for (auto _ : state) {
        // A fresh list on each pass, so errors of an earlier pass can't fail a later one.
        std::vector<Platform::Json::JsonError> errors;
        auto result = Platform::Json::JsonSerializer::Deserialize<Data::Models::ApiResult<Data::Models::HeroAssetsResponse>>(text, errors);
        // A binding that drops heroes would look fast, so a wrong count or a reported error voids
        // the figure.
        if (!result || result->Data.Heroes.size() != 500 || !errors.empty())
            state.SkipWithError("binding lost heroes");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(PlainParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(LenientBinding)->Unit(benchmark::kMicrosecond);
