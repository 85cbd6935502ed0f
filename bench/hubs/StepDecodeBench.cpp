// Decoding a "Step" payload (three stages, ten actions) into its message, against msgpack-cxx's unpack alone.
#include "hubs/MessagePayloads.h"
#include "hubs/pve/StepResponseMessage.h"
#include "platform/net/signalr/MessagePackHubProtocol.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

namespace {

std::vector<std::uint8_t> const& StepBytes()
{
    static auto const bytes = Platform::Net::MsgpackCodec::Encode(TestSupport::MsgpackValue(TestSupport::StepElements(3, 10)));
    return bytes;
}

// The floor: msgpack-cxx building its own object tree in a zone, nothing more.
void UnpackOnly(benchmark::State& state)
{
    auto const& bytes = StepBytes();
    for (auto _ : state) {
        auto handle = msgpack::unpack(reinterpret_cast<char const*>(bytes.data()), bytes.size());
        benchmark::DoNotOptimize(handle.get().via.array.size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// What the game does per "Step": bytes to values, values to the message by the reading rule.
void DecodeStepMessage(benchmark::State& state)
{
    auto const& bytes = StepBytes();
    for (auto _ : state) {
        Data::Models::PveHub::StepResponseMessage const step(Platform::Net::MsgpackCodec::Decode(bytes));
        benchmark::DoNotOptimize(step.Changes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The two halves apart: the value tree, then the message from it.
void DecodeValuesOnly(benchmark::State& state)
{
    auto const& bytes = StepBytes();
    for (auto _ : state) {
        auto value = Platform::Net::MsgpackCodec::Decode(bytes);
        benchmark::DoNotOptimize(value.AsList().size());
    }
}

void ReadMessageFromValues(benchmark::State& state)
{
    auto const value = Platform::Net::MsgpackCodec::Decode(StepBytes());
    for (auto _ : state) {
        Data::Models::PveHub::StepResponseMessage const step(value);
        benchmark::DoNotOptimize(step.Actions.size());
    }
}

} // namespace

BENCHMARK(UnpackOnly);
BENCHMARK(DecodeStepMessage);
BENCHMARK(DecodeValuesOnly);
BENCHMARK(ReadMessageFromValues);
