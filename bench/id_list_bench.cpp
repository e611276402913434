// Reading a stored id list back. The baseline parses the same text into a JSON array and copies
// each string out, which any reader must do; decoding also drops repeats, and must stay within a
// small factor of the baseline however long the list grows (a player who has seen every item).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/inventory/id_list.h"

namespace {

std::string StoredList(int count) {
    std::vector<std::string> ids;
    ids.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ids.push_back("Item_Hairstyle_" + std::to_string(i));
    return kurlos::EncodeIdList(ids);
}

void BM_ParseAndCopyStrings(benchmark::State& state) {
    const std::string text = StoredList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(text);
        std::vector<std::string> ids;
        ids.reserve(parsed.size());
        for (const auto& element : parsed) ids.push_back(element.get<std::string>());
        benchmark::DoNotOptimize(ids.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseAndCopyStrings)->Arg(1000)->Arg(40000);

void BM_DecodeIdList(benchmark::State& state) {
    const std::string text = StoredList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kurlos::DecodedIdList decoded = kurlos::DecodeIdList(text);
        benchmark::DoNotOptimize(decoded.ids.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeIdList)->Arg(1000)->Arg(40000);

}  // namespace
