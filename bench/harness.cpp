// Inputs and the pair benchmarks of the layer benchmarks.
#include "bench/harness.h"

#include <chrono>
#include <random>

namespace bench {

std::vector<double> random_matrix(la_int n, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    std::normal_distribution<double> normal;
    std::vector<double> m(static_cast<std::size_t>(n) * n);
    for (double& x : m) x = normal(engine);
    return m;
}

std::map<std::pair<std::string, la_int>, pair_times>& measured() {
    static std::map<std::pair<std::string, la_int>, pair_times> times;
    return times;
}

namespace {

double seconds_of(const std::function<void()>& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void add(const std::string& name, la_int n, int pairs, std::function<sides()> make) {
    const std::pair<std::string, la_int> key(name, n);
    pair_times& times = measured()[key];
    auto run = [make, &times](benchmark::State& state) {
        const sides s = make();
        // One call of each side first, not counted: the first call after a
        // new problem pays for what the later ones find in place.
        seconds_of(s.ours);
        seconds_of(s.direct);
        bool direct_first = false;
        for (auto _ : state) {
            double ours, direct;
            // Which side goes first alternates, so that neither gains from
            // the caches or the clock the other leaves behind.
            if (direct_first) {
                direct = seconds_of(s.direct);
                ours = seconds_of(s.ours);
            } else {
                ours = seconds_of(s.ours);
                direct = seconds_of(s.direct);
            }
            direct_first = !direct_first;
            state.SetIterationTime(ours + direct);
            times.ours.push_back(ours);
            times.direct.push_back(direct);
        }
    };
    benchmark::RegisterBenchmark((name + "/" + std::to_string(n)).c_str(), run)
        ->UseManualTime()
        ->Iterations(pairs)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
