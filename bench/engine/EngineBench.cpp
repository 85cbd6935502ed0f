// Benchmarks of the frame's fixed costs: dispatcher hand-over and one frame of a large scene.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <thread>

using namespace Platform::Engine;
using Platform::Async::MainThreadDispatcher;

namespace {

class Spinner : public Cloneable<Spinner> {
public:
    double angle = 0;

protected:
    void Update(double dt) override { angle += dt; }
};

// Post then drain a batch of small work items on one thread.
void DispatcherPostDrain(benchmark::State& state)
{
    MainThreadDispatcher dispatcher;
    auto const batch = state.range(0);
    std::int64_t counter = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i)
            dispatcher.Post([&counter] { ++counter; });
        dispatcher.Drain();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(DispatcherPostDrain)->Arg(1)->Arg(100)->Arg(10'000);

// A worker thread posts while the main thread drains: the cost of the lock under contention.
void DispatcherCrossThread(benchmark::State& state)
{
    MainThreadDispatcher dispatcher;
    std::int64_t counter = 0;
    std::int64_t const batch = 1000;
    for (auto _ : state) {
        std::thread worker([&] {
            for (std::int64_t i = 0; i < batch; ++i)
                dispatcher.Post([&counter] { ++counter; });
        });
        std::int64_t seen = 0;
        // Like the frame loop: drain, and wait on the queue rather than spin when it is empty.
        while (seen < batch) {
            auto const ran = static_cast<std::int64_t>(dispatcher.Drain());
            seen += ran;
            if (ran == 0)
                dispatcher.WaitForWork(std::chrono::milliseconds(1));
        }
        worker.join();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(DispatcherCrossThread)->UseRealTime();

// One frame of a scene of N objects, each with one updating component, in a tree 10 wide.
void EngineFrame(benchmark::State& state)
{
    MainThreadDispatcher dispatcher;
    Engine engine(dispatcher);
    auto const count = state.range(0);
    std::vector<GameObject*> parents;
    for (std::int64_t i = 0; i < count; ++i) {
        GameObject* parent = i < 10 ? nullptr : parents[static_cast<std::size_t>((i - 10) / 10)];
        auto& object = engine.CreateObject("o", parent);
        object.AddComponent<Spinner>();
        parents.push_back(&object);
    }
    engine.Frame(1.0 / 60);
    for (auto _ : state)
        engine.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(EngineFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Instantiating and destroying a 10-object template each frame on top of the 10,000.
void EngineInstantiateDestroy(benchmark::State& state)
{
    MainThreadDispatcher dispatcher;
    Engine engine(dispatcher);
    for (int i = 0; i < 10'000; ++i)
        engine.CreateObject("o").AddComponent<Spinner>();
    auto& prefab = engine.CreateTemplate("card");
    for (int i = 0; i < 9; ++i)
        engine.CreateObject("part", &prefab).AddComponent<Spinner>();
    for (auto _ : state) {
        auto& copy = engine.Instantiate(prefab);
        engine.Destroy(copy);
        engine.Frame(1.0 / 60);
    }
}
BENCHMARK(EngineInstantiateDestroy)->Unit(benchmark::kMicrosecond);

} // namespace
