// The main program of a layer benchmark: Google Benchmark runs the pair
// benchmark of every order; at the end the times of all pairs are summed up
// into one table of medians and ratios ours / direct.
//
//   bench_<layer> [--orders=10,50,...] [--csv=FILE] [Google Benchmark flags]
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/harness.h"

namespace {

double quantile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const double pos = p * static_cast<double>(v.size() - 1);
    const std::size_t lo = static_cast<std::size_t>(pos);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (pos - static_cast<double>(lo)) * (v[hi] - v[lo]);
}

std::string format_time(double seconds) {
    char buf[32];
    if (seconds < 1e-3)
        std::snprintf(buf, sizeof buf, "%8.2f us", seconds * 1e6);
    else if (seconds < 1.0)
        std::snprintf(buf, sizeof buf, "%8.3f ms", seconds * 1e3);
    else
        std::snprintf(buf, sizeof buf, "%8.3f s ", seconds);
    return buf;
}

// OpenBLAS's thread count when OpenBLAS is the linked BLAS, else 0.
int blas_threads() {
    using get_fn = int (*)();
    auto get = reinterpret_cast<get_fn>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
    return get != nullptr ? get() : 0;
}

// Shows a dot per finished run, so that a long run shows it is alive; the
// results are taken from the pair times afterwards.
class pair_reporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override {
        cpus_ = context.cpu_info.num_cpus;
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) {
                std::cerr << "\n" << run.benchmark_name() << ": " << run.error_message << "\n";
                failed_ = true;
            }
        std::cerr << '.' << std::flush;
    }

    bool failed() const { return failed_; }
    int cpus() const { return cpus_; }

private:
    int cpus_ = 0;
    bool failed_ = false;
};

void print_table(std::ostream& out, int cpus, const std::string& csv_path) {
    const int threads = blas_threads();
    out << "\n" << bench::layer << ": our layer against the direct LAPACK call (" << cpus
        << " CPUs, "
        << (threads > 0 ? "OpenBLAS with " + std::to_string(threads) + " threads"
                        : std::string("BLAS not OpenBLAS"))
        << ")\n"
        << "  per call: medians over pairs of calls; ratio: median over blocks of two\n"
        << "  pairs (ours first, then direct first) of the block's ours / direct, with\n"
        << "  its quartiles\n";
    std::ofstream csv;
    if (!csv_path.empty()) {
        csv.open(csv_path);
        csv << "layer,n,pairs,ours_s,direct_s,ratio,ratio_q1,ratio_q3\n";
    }
    std::string group;
    for (const auto& [key, t] : bench::measured()) {
        if (t.ours.empty()) continue;
        if (key.first != group) {
            group = key.first;
            out << "\n  " << group << "\n"
                << "      N  pairs          ours        direct   ours/direct  (quartiles)\n";
        }
        // Pairs 2i (ours first) and 2i + 1 (direct first) make a block in
        // which a steady drift of the machine's speed cancels.
        std::vector<double> ratio(std::max<std::size_t>(1, t.ours.size() / 2));
        for (std::size_t i = 0; i < ratio.size(); ++i) {
            const std::size_t a = 2 * i, b = std::min(2 * i + 1, t.ours.size() - 1);
            ratio[i] = (t.ours[a] + t.ours[b]) / (t.direct[a] + t.direct[b]);
        }
        const double mo = quantile(t.ours, 0.5), md = quantile(t.direct, 0.5);
        const double r = quantile(ratio, 0.5), r1 = quantile(ratio, 0.25),
                     r3 = quantile(ratio, 0.75);
        char line[160];
        std::snprintf(line, sizeof line, "%7lld  %5zu  %s  %s   %9.3f   (%.3f-%.3f)\n",
                      static_cast<long long>(key.second), t.ours.size(), format_time(mo).c_str(),
                      format_time(md).c_str(), r, r1, r3);
        out << line;
        if (csv.is_open())
            csv << key.first << "," << key.second << "," << t.ours.size() << "," << mo << ","
                << md << "," << r << "," << r1 << "," << r3 << "\n";
    }
    out << std::flush;
}

std::vector<la_int> parse_orders(const char* list) {
    std::vector<la_int> orders;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) orders.push_back(static_cast<la_int>(std::stol(item)));
    return orders;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<la_int> orders = {10, 50, 100, 200, 500};
    std::string csv;
    // Our own flags are taken out; the rest go to Google Benchmark.
    std::vector<char*> args = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--orders=", 9) == 0)
            orders = parse_orders(argv[i] + 9);
        else if (std::strncmp(argv[i], "--csv=", 6) == 0)
            csv = argv[i] + 6;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;

    bench::register_sides(orders);
    pair_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cerr << "\n";
    print_table(std::cout, reporter.cpus(), csv);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
