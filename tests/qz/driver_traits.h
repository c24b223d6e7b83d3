// The two ordered Schur drivers behind one face, so that a test written once
// runs on zggesmy against ZGGES and on dggesa against DGGES: how to call each
// and its LAPACK reference on the same arrays, its argument numbers and
// workspace sizes, its rules and where their operands live.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "pellux/qz_call.h"
#include "pelluxreal/dgges_call.h"

namespace qz_drivers {

// The arguments that the drivers check, named, since their numbers differ.
enum class argument { jobvsl, jobvsr, sort, n, lda, ldb, ldvsl, ldvsr, lwork };

// The scalar arguments of one call that the argument tests vary.
struct sizes {
    char jobvsl, jobvsr, sort;
    la_int n, lda, ldb, ldvsl, ldvsr, lwork;
};

// One array that a call may write, as raw storage.
struct written_array {
    const char* name;
    const void* data;
    std::size_t bytes;
    std::size_t element_bytes;
};

template <class T>
written_array written(const char* name, const std::vector<T>& v) {
    return {name, v.data(), v.size() * sizeof(T), sizeof(T)};
}

// What the instrumented rules of both drivers see: the operand addresses of
// every call of a recording rule (the stake's last), and the calls of a
// counting rule.
inline std::vector<std::vector<const void*>> recorded_rule_calls;
inline int counted_rule_calls = 0;

struct zggesmy_driver {
    static constexpr const char* name = "zggesmy";
    static constexpr const char* lapack_name = "ZGGES ";
    using scalar = la_complex;
    using setup = qz_call::setup;
    using call = qz_call::call;
    using pair = qz_call::pair;
    static inline const scalar sentinel = qz_call::sentinel;
    static constexpr la_int int_sentinel = qz_call::int_sentinel;
    // ZGGES sets SDIM to 0 ahead of its QZ iteration, DGGES only after it.
    static constexpr bool sdim_cleared_before_qz = true;

    static la_int number(argument a) {
        constexpr la_int numbers[] = {1, 2, 3, 5, 7, 9, 14, 16, 18};
        return numbers[static_cast<int>(a)];
    }
    static la_int minwrk(la_int n) { return std::max<la_int>(1, 2 * n); }
    static la_int maxwrk(la_int n, bool ilvsl) {
        la_int w = n + n * lapack::ilaenv(1, "ZGEQRF", " ", n, 1, n, 0);
        if (ilvsl) w = std::max(w, n + n * lapack::ilaenv(1, "ZUNGQR", " ", n, 1, n, -1));
        return w;
    }
    // pellux hands zggesmy the least workspace.
    static la_int driver_lwork(la_int n) { return minwrk(n); }
    static bool reference_takes_minwrk(la_int) { return true; }

    static setup standard(la_int n, double stake = 1.0, char sort = 'S') {
        return qz_call::standard(n, stake, sort);
    }
    static pair random_pair(int n, std::uint64_t seed, bool isolated = false) {
        return qz_call::random_pair(n, seed, isolated);
    }
    static void run(call& c) { c.run_zggesmy(); }
    static void run_reference(call& c) { c.run_zgges(); }
    static void expect_same_result(const call& x, const call& y) {
        qz_call::expect_same_result(x, y);
    }
    static std::vector<written_array> arrays(const call& c) {
        return {written("A", c.a),         written("B", c.b),         written("ALPHA", c.alpha),
                written("BETA", c.beta),   written("VSL", c.vsl),     written("VSR", c.vsr),
                written("WORK", c.work),   written("RWORK", c.rwork), written("BWORK", c.bwork)};
    }
    static std::vector<const void*> operands(const call& c, std::size_t i) {
        return {&c.alpha[i], &c.beta[i], &c.p.stake};
    }

    static la_logical recording_rule(const la_complex& alpha, const la_complex& beta,
                                     const double& stake) {
        recorded_rule_calls.push_back({&alpha, &beta, &stake});
        return delctg(alpha, beta, stake);
    }
    static la_logical counting_rule(const la_complex& alpha, const la_complex& beta,
                                    const double& stake) {
        ++counted_rule_calls;
        return delctg(alpha, beta, stake);
    }
    // Answers "true" as -1, the value some Fortran compilers use.
    static la_logical minus_one_rule(const la_complex& alpha, const la_complex& beta,
                                     const double& stake) {
        return delctg(alpha, beta, stake) ? -1 : 0;
    }
    // Answers verdict(), whatever the eigenvalue.
    template <la_logical (*verdict)()>
    static la_logical answering(const la_complex&, const la_complex&, const double&) {
        return verdict();
    }
};

struct dggesa_driver {
    static constexpr const char* name = "dggesa";
    static constexpr const char* lapack_name = "DGGES ";
    using scalar = double;
    using setup = dgges_call::setup;
    using call = dgges_call::call;
    using pair = dgges_call::pair;
    static constexpr scalar sentinel = dgges_call::sentinel;
    static constexpr la_int int_sentinel = dgges_call::int_sentinel;
    static constexpr bool sdim_cleared_before_qz = false;

    static la_int number(argument a) {
        constexpr la_int numbers[] = {1, 2, 3, 5, 7, 9, 15, 17, 19};
        return numbers[static_cast<int>(a)];
    }
    static la_int minwrk(la_int n) { return dgges_call::minwrk(n); }
    static la_int maxwrk(la_int n, bool ilvsl) { return dgges_call::maxwrk(n, ilvsl); }
    static la_int driver_lwork(la_int n) { return dgges_call::driver_lwork(n); }
    // The linked DGGES asks for max(8N, 6N + 16), above 7 (N + 1) + 16 from N = 24 on.
    static bool reference_takes_minwrk(la_int n) { return n <= 23; }

    static setup standard(la_int n, double stake = 1.0, char sort = 'S') {
        return dgges_call::standard(n, stake, sort);
    }
    static pair random_pair(int n, std::uint64_t seed, bool isolated = false) {
        return dgges_call::random_pair(n, seed, isolated);
    }
    static void run(call& c) { c.run_dggesa(); }
    static void run_reference(call& c) { c.run_dgges(); }
    static void expect_same_result(const call& x, const call& y) {
        dgges_call::expect_same_result(x, y);
    }
    static std::vector<written_array> arrays(const call& c) {
        return {written("A", c.a),           written("B", c.b),       written("ALPHAR", c.alphar),
                written("ALPHAI", c.alphai), written("BETA", c.beta), written("VSL", c.vsl),
                written("VSR", c.vsr),       written("WORK", c.work), written("BWORK", c.bwork)};
    }
    static std::vector<const void*> operands(const call& c, std::size_t i) {
        return {&c.alphar[i], &c.alphai[i], &c.beta[i], &c.p.stake};
    }

    static la_logical recording_rule(const double& alphar, const double& alphai,
                                     const double& beta, const double& stake) {
        recorded_rule_calls.push_back({&alphar, &alphai, &beta, &stake});
        return delctg(alphar, alphai, beta, stake);
    }
    static la_logical counting_rule(const double& alphar, const double& alphai,
                                    const double& beta, const double& stake) {
        ++counted_rule_calls;
        return delctg(alphar, alphai, beta, stake);
    }
    static la_logical minus_one_rule(const double& alphar, const double& alphai,
                                     const double& beta, const double& stake) {
        return delctg(alphar, alphai, beta, stake) ? -1 : 0;
    }
    template <la_logical (*verdict)()>
    static la_logical answering(const double&, const double&, const double&, const double&) {
        return verdict();
    }
};

using drivers = ::testing::Types<zggesmy_driver, dggesa_driver>;

// One driver's check of the cases of a table that runs on both drivers.
template <class Case>
struct on_driver {
    const char* name;
    void (*expect)(const Case&);
};

template <class Case>
void PrintTo(const on_driver<Case>& d, std::ostream* os) {
    *os << d.name;
}

// The setup of a call with the scalar arguments of s.
template <class D>
typename D::setup with_sizes(const sizes& s) {
    typename D::setup p;
    p.jobvsl = s.jobvsl;
    p.jobvsr = s.jobvsr;
    p.sort = s.sort;
    p.n = s.n;
    p.lda = s.lda;
    p.ldb = s.ldb;
    p.ldvsl = s.ldvsl;
    p.ldvsr = s.ldvsr;
    p.lwork = s.lwork;
    return p;
}

// Every array but WORK(1) as the call found it.
template <class D>
void expect_untouched_but_work1(const typename D::call& before, const typename D::call& after) {
    const auto was = D::arrays(before), is = D::arrays(after);
    for (std::size_t k = 0; k < was.size(); ++k) {
        const bool work = std::string(was[k].name) == "WORK";
        const std::size_t skip = work ? was[k].element_bytes : 0;
        ASSERT_EQ(was[k].bytes, is[k].bytes) << was[k].name;
        EXPECT_EQ(std::memcmp(static_cast<const char*>(was[k].data) + skip,
                              static_cast<const char*>(is[k].data) + skip, was[k].bytes - skip),
                  0)
            << (work ? "WORK(2..)" : was[k].name);
    }
}

// A pair of order n whose entry k (column-major) of A or of B is NaN, which
// keeps the QZ iteration from converging.
template <class D>
typename D::pair pair_with_nan(int n, std::uint64_t seed, bool in_b, std::size_t k) {
    auto pr = D::random_pair(n, seed);
    (in_b ? pr.b : pr.a)[k] = std::numeric_limits<double>::quiet_NaN();
    return pr;
}

// WORK(1) as the driver reports a workspace size.
template <class D>
typename D::scalar work_size(la_int w) {
    return typename D::scalar(static_cast<double>(w));
}

}  // namespace qz_drivers
