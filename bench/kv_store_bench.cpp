// Settings store costs. A SetInt outside a transaction commits and syncs on its own; the same writes
// grouped in one transaction (one sync for all) are the baseline, so the ratio shows what
// per-write durability costs on this disk. Set TMPDIR to measure a disk other than the temp one.
// The writes wait on the disk, not the processor, so they are timed by the wall clock: CPU time
// would leave out the syncs they are made of.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"

namespace {

namespace fs = std::filesystem;

class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "kurlos-kv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        store = eng::KeyValueStore::Open(dir);
        for (int i = 0; i < 256; ++i) keys.push_back("level" + std::to_string(i) + ".stars");
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    std::unique_ptr<eng::KeyValueStore> store;
    std::vector<std::string> keys;
};

void BM_SetIntCommittedEach(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    const int writes = static_cast<int>(state.range(0));
    int64_t value = 0;
    for (auto _ : state) {
        for (int i = 0; i < writes; ++i) bench.store->SetInt(bench.keys[i], ++value);
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SetIntCommittedEach)->Arg(16)->UseRealTime();

void BM_SetIntInOneTransaction(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    const int writes = static_cast<int>(state.range(0));
    int64_t value = 0;
    for (auto _ : state) {
        auto tx = bench.store->Begin();
        for (int i = 0; i < writes; ++i) bench.store->SetInt(bench.keys[i], ++value);
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SetIntInOneTransaction)->Arg(16)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store) return state.SkipWithError("no store");
    {
        auto tx = bench.store->Begin();
        for (size_t i = 0; i < bench.keys.size(); ++i)
            bench.store->SetInt(bench.keys[i], static_cast<int64_t>(i));
        tx.Commit();
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt(bench.keys[i]));
        i = (i + 1) % bench.keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
