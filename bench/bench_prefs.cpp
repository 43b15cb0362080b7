// Preference store costs: one save point (100 changed keys committed to SQLite) and the
// Get path the game hits every frame; a save point while another program holds the lock.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::string> Keys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("Toy_" + std::to_string(i) + "_Unlocked");
    return keys;
}

void BM_SqliteSave100Keys(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePrefsStore store(dir.File("prefs.db"));
    const auto keys = Keys(100);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0)
                store.SetInt(keys[i], round);
            else if (i % 3 == 1)
                store.SetFloat(keys[i], round * 0.5f);
            else
                store.SetString(keys[i], std::to_string(round));
        }
        store.Save();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SqliteSave100Keys)->Unit(benchmark::kMicrosecond);

// Prefs::GetInt through the facade over a loaded SQLite store of 1000 keys.
void BM_PrefsGetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = std::make_shared<engine::SqlitePrefsStore>(dir.File("prefs.db"));
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i));
    store->Save();
    engine::Prefs::Use(store);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt(keys[i]));
        i = (i + 7) % keys.size();
    }
    engine::Prefs::Use(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt);

// The same lookups in a plain std::map, as the floor the Get path can reach.
void BM_MapLookupBaseline(benchmark::State& state) {
    std::map<std::string, int> map;
    const auto keys = Keys(1000);
    for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.find(keys[i])->second);
        i = (i + 7) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapLookupBaseline);

// One save point while another program holds the store's write lock: the save gives up
// after a few milliseconds (the changes wait for the next save point) instead of
// stalling the frame for the whole busy time-out.
void BM_SaveWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    BenchDir dir;
    const std::string file = dir.File("prefs.db");
    auto store = std::make_unique<engine::SqlitePrefsStore>(file);
    store->SetInt("level", 0);
    store->Save();
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    engine::Log::SetQuiet(true);
    int round = 0;
    for (auto _ : state) {
        store->SetInt("level", ++round);
        store->Save();
    }
    state.counters["still_unsaved"] = store->IsDirty() ? 1 : 0;
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SaveWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
