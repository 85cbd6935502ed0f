// Decoding a "Step" payload (stages of a cascade with their boards, actions) into its message, against msgpack-cxx's unpack alone.
#include "hubs/MessagePayloads.h"
#include "hubs/pve/StepResponseMessage.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <map>
#include <utility>

namespace {

// Arguments: the stages of the cascade, the actions.
std::vector<std::uint8_t> const& StepBytes(benchmark::State const& state)
{
    static std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::uint8_t>> payloads;
    auto const key = std::pair(state.range(0), state.range(1));
    auto found = payloads.find(key);
    if (found == payloads.end()) {
        auto elements = TestSupport::StepElements(static_cast<int>(key.first), static_cast<int>(key.second));
        found = payloads.emplace(key, Platform::Net::MsgpackCodec::Encode(TestSupport::MsgpackValue(std::move(elements)))).first;
    }
    return found->second;
}

// The floor: msgpack-cxx building its own object tree in a zone, nothing more.
void UnpackOnly(benchmark::State& state)
{
    auto const& bytes = StepBytes(state);
    for (auto _ : state) {
        auto handle = msgpack::unpack(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(handle.get().via.array.size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// What the game does per "Step": bytes to values, values to the message by the reading rule.
void DecodeStepMessage(benchmark::State& state)
{
    auto const& bytes = StepBytes(state);
    for (auto _ : state) {
        Data::Models::PveHub::StepResponseMessage const step(Platform::Net::MsgpackCodec::Decode(bytes));
        benchmark::DoNotOptimize(step.Changes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The two halves apart: the value tree, then the message from it.
void DecodeValuesOnly(benchmark::State& state)
{
    auto const& bytes = StepBytes(state);
    for (auto _ : state) {
        auto value = Platform::Net::MsgpackCodec::Decode(bytes);
        benchmark::DoNotOptimize(value.AsList().size());
    }
}

void ReadMessageFromValues(benchmark::State& state)
{
    auto const value = Platform::Net::MsgpackCodec::Decode(StepBytes(state));
    for (auto _ : state) {
        Data::Models::PveHub::StepResponseMessage const step(value);
        benchmark::DoNotOptimize(step.Actions.size());
    }
}

// Three stages and ten actions, as a busy step; eight and twenty-five for a long cascade.
void Steps(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({ "stages", "actions" })->Args({ 3, 10 })->Args({ 8, 25 });
}

} // namespace

BENCHMARK(UnpackOnly)->Apply(Steps);
BENCHMARK(DecodeStepMessage)->Apply(Steps);
BENCHMARK(DecodeValuesOnly)->Apply(Steps);
BENCHMARK(ReadMessageFromValues)->Apply(Steps);
