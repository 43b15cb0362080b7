// Long-run memory of the whole game: peak resident memory of a run of 2,000 and of 20,000
// frames, headless and offscreen. Each run is its own child process (peak memory only
// grows inside one), so the figures are what a player's long session would hold. The two
// lengths should cost the same: "growth_pct" is the 20,000-frame peak over the 2,000-frame
// one, in percent above it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppMain.h"

namespace {

struct Run {
    double peakMb = 0.0;
    bool ok = false;
};

// Runs the game in a child for the given frames and returns the child's peak memory.
Run RunGame(const std::string& mode, int frames) {
    std::string dir = (std::filesystem::temp_directory_path() / "tw-bench-longrun-XXXXXX").string();
    if (!mkdtemp(dir.data())) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        std::vector<std::string> args = {"toyworkshop", "--" + mode,      "--frames",
                                         std::to_string(frames), "--fixed-dt", "0.0166667",
                                         "--data-dir", dir};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Quiet child: only the figures matter here.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(3);
        _exit(tw::app::AppMain(static_cast<int>(args.size()), argv.data()));
    }
    int status = 0;
    rusage usage{};
    const bool waited = wait4(pid, &status, 0, &usage) == pid;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Run run;
    run.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB
    return run;
}

void LongRunPeakMemory(benchmark::State& state, const std::string& mode) {
    for (auto _ : state) {
        const Run shortRun = RunGame(mode, 2000);
        const Run longRun = RunGame(mode, 20000);
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the game did not finish its run (no display driver?)");
            return;
        }
        state.counters["peak_MB_2000"] = shortRun.peakMb;
        state.counters["peak_MB_20000"] = longRun.peakMb;
        state.counters["growth_pct"] = 100.0 * (longRun.peakMb / shortRun.peakMb - 1.0);
    }
}

void BM_LongRunPeakMemoryHeadless(benchmark::State& state) {
    LongRunPeakMemory(state, "headless");
}
void BM_LongRunPeakMemoryOffscreen(benchmark::State& state) {
    LongRunPeakMemory(state, "offscreen");
}
BENCHMARK(BM_LongRunPeakMemoryHeadless)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongRunPeakMemoryOffscreen)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
BENCHMARK_MAIN();
