// What the four layer benchmarks share: seeded inputs, the registration of
// one layer's two sides (ours and the direct LAPACK call) at each order, and
// the table of medians and ratios printed at the end of a run.
//
// The machine's speed drifts by tens of percent from one second to the next,
// so the two sides are timed in pairs: every benchmark iteration runs one call
// of each side back to back, ours first in one pair and direct first in the
// next, and the ratio ours / direct is the median over such blocks of two
// pairs, in which a steady drift cancels.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/lapack_api.h"

namespace bench {

// An n x n column-major matrix of standard normal entries, the same for the
// same (n, seed) on every run.
std::vector<double> random_matrix(la_int n, std::uint64_t seed);

// The threshold of every benchmarked QZ call: it splits a random pair's
// spectrum roughly in half, so that the reordering has real work to do.
inline constexpr double stake = 1.0;

// One call of each side, with its inputs and outputs in place; each closure
// may be called any number of times and does the same work every time.
struct sides {
    std::function<void()> ours;
    std::function<void()> direct;
};

// Registers the pair benchmark of `layer` at order n: `pairs` pairs of calls.
// `make` builds the inputs when the benchmark runs.
void add(const std::string& layer, la_int n, int pairs, std::function<sides()> make);

// The storage of one call of a layer at order n, as the layer prescribes it:
// the arrays it obtains for itself, and the outputs that its caller holds.
struct prescribed {
    std::int64_t work_bytes;
    std::int64_t output_bytes;
};

// Defined by each benchmark program: its layer's name, the registration of
// its pair benchmark at each order, and, for the peak-memory program, one
// call of its layer at order n made ready (inputs and outputs in place) and
// what that call's arrays add up to.
extern const char* const layer;
void register_sides(const std::vector<la_int>& orders);
std::function<void()> prepare_call(la_int n);
prescribed prescribed_storage(la_int n);

// The times of the pairs measured so far, per layer and order: the seconds of
// each side's call in every pair.
struct pair_times {
    std::vector<double> ours, direct;
};
std::map<std::pair<std::string, la_int>, pair_times>& measured();

}  // namespace bench
