// Start-up as a player meets it: the real sprigloam-run binary on a fresh device (a new
// writable folder each run) from process start to the first drawn garden frame: launch, the
// intro's second and the fade, then one frame drawn into a screenshot (writing that PNG, about
// a fifth of the run, is included). The time reported is the child's CPU time, user and
// system, all threads; peak_MiB is its peak resident memory. BM_EmptyProcess is the same
// binary on a script that does nothing: the floor of any run.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

constexpr const char* TO_GARDEN =
    "clock 1767225600\n"
    "launch\n"
    "wait 1.3\n"
    "screenshot garden.png\n";
constexpr const char* NOTHING = "quit\n";

struct Usage {
    double cpuSeconds = -1;
    double peakMiB = 0;
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Runs the runner in a new folder on the script; negative CPU when it failed.
Usage runOnce(const char* script) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "sprig-start-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    std::ofstream(folder / "run.script") << script;
    const std::string device = (folder / "device").string();
    const std::string scriptPath = (folder / "run.script").string();

    Usage usage;
    const pid_t child = fork();
    if (child == 0) {
        // The screenshot lands in the folder; the game's own log is not the benchmark's.
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(SPRIG_RUNNER_PATH, SPRIG_RUNNER_PATH, "--writable", device.c_str(),
              scriptPath.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage used{};
    if (child > 0 && wait4(child, &status, 0, &used) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        usage.cpuSeconds = seconds(used.ru_utime) + seconds(used.ru_stime);
        usage.peakMiB = double(used.ru_maxrss) / 1024;  // kilobytes on Linux
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return usage;
}

void measure(benchmark::State& state, const char* script) {
    double peak = 0;
    for (auto _ : state) {
        const Usage usage = runOnce(script);
        if (usage.cpuSeconds < 0) {
            state.SkipWithError("sprigloam-run failed");
            return;
        }
        state.SetIterationTime(usage.cpuSeconds);
        peak = std::max(peak, usage.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
}

void BM_StartUpToGarden(benchmark::State& state) {
    measure(state, TO_GARDEN);
}
BENCHMARK(BM_StartUpToGarden)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EmptyProcess(benchmark::State& state) {
    measure(state, NOTHING);
}
BENCHMARK(BM_EmptyProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
