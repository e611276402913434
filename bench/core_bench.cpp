// Level-setup and frame-loop costs of the engine core, each beside a plain baseline:
//  - a blackboard refill (reset + a scene's worth of stored objects) vs filling a plain map with
//    the same pointers;
//  - many sequences each waiting a frame, resumed by the scheduler, vs calling the same number of
//    std::function callbacks.

#include <benchmark/benchmark.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "toolkit/blackboard/blackboard.h"
#include "toolkit/blackboard/blackboard_populator.h"
#include "toolkit/blackboard/stored.h"

namespace {

// Distinct types, as a real scene publishes one object per type.
template <int N>
class Service : public kurlos::StoredBehaviour {
    KURLOS_COMPONENT(Service, kurlos::StoredBehaviour)
};

template <int... I>
void AddServices(eng::SceneObject& root, std::integer_sequence<int, I...>) {
    (root.CreateChild("S" + std::to_string(I)).template AddComponent<Service<I>>(), ...);
}

void BM_BlackboardRefill(benchmark::State& state) {
    eng::World world;
    auto& root = world.CreateObject("Scene");
    AddServices(root, std::make_integer_sequence<int, 40>{});
    auto* populator = kurlos::BlackboardPopulator::CreateIfDoesntExist(true);
    kurlos::Blackboard bb;
    for (auto _ : state) {
        populator->InitializeBlackboard(bb);
        benchmark::DoNotOptimize(bb.Count());
    }
}
BENCHMARK(BM_BlackboardRefill);

void BM_BlackboardRefillBaseline(benchmark::State& state) {
    std::vector<int> objects(40);
    std::vector<const void*> keys(40);
    for (int i = 0; i < 40; ++i) keys[i] = &objects[i];
    std::unordered_map<const void*, const void*> map;
    for (auto _ : state) {
        map.clear();
        for (int i = 0; i < 40; ++i) map[keys[i]] = &objects[i];
        benchmark::DoNotOptimize(map.size());
    }
}
BENCHMARK(BM_BlackboardRefillBaseline);

class Host : public eng::Component {
    KURLOS_COMPONENT(Host, eng::Component)
};

eng::Sequence WaitFrames(int& counter) {
    while (true) {
        ++counter;
        co_await eng::Wait::NextFrame();
    }
}

void BM_SequencesWaitingAFrame(benchmark::State& state) {
    eng::World world;
    auto& host = world.CreateObject("Host").AddComponent<Host>();
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartSequence(WaitFrames(counter));
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencesWaitingAFrame)->Arg(1000)->Arg(10000);

void BM_SequencesBaselineCallbacks(benchmark::State& state) {
    int counter = 0;
    std::vector<std::function<void()>> callbacks(static_cast<size_t>(state.range(0)), [&counter] { ++counter; });
    for (auto _ : state) {
        for (auto& cb : callbacks) cb();
        benchmark::DoNotOptimize(counter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencesBaselineCallbacks)->Arg(1000)->Arg(10000);

}  // namespace
