// The reordering copy layers when their work storage cannot be had, the
// step's own workspace included: each refused array gives no_storage, leaves
// every output as it was and keeps nothing; once storage is there again the
// same call succeeds.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/storage.h"
#include "failing_new.h"
#include "sortivaf/reorder_pair.h"
#include "sortivaf/sortiva.h"
#include "sortivaf_r/sortiva_r.h"

namespace {

template <class T>
using outputs = std::array<std::vector<T>, 4>;

// S2, T2, Q2, Z2, every byte set, so that a write of any value shows.
template <class T>
outputs<T> sentinel_outputs(int n) {
    outputs<T> out;
    for (auto& m : out) {
        m.resize(static_cast<std::size_t>(n) * n);
        std::memset(static_cast<void*>(m.data()), 0xA5, m.size() * sizeof(T));
    }
    return out;
}

template <class T>
la_int copy_layer(const reorder::schur_form<T>& in, double ifst, double ilst, outputs<T>& out) {
    const la_int n = in.n;
    if constexpr (std::is_same_v<T, double>)
        return sortiva_r_4g(in.s.data(), in.t.data(), in.q.data(), in.z.data(), &ifst, &ilst, n,
                            out[0].data(), out[1].data(), out[2].data(), out[3].data());
    else
        return sortiva_4g(in.s.data(), in.t.data(), in.q.data(), in.z.data(), &ifst, &ilst, n,
                          out[0].data(), out[1].data(), out[2].data(), out[3].data());
}

template <class T>
bool same_bytes(const outputs<T>& x, const outputs<T>& y) {
    for (std::size_t k = 0; k < 4; ++k)
        if (std::memcmp(x[k].data(), y[k].data(), x[k].size() * sizeof(T)) != 0) return false;
    return true;
}

template <class T>
class CopyLayerStorage : public ::testing::Test {
protected:
    void TearDown() override { failing_new::arm(0); }
};

using kinds = ::testing::Types<la_complex, double>;
struct layer_names {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, double> ? "sortiva_r_4g" : "sortiva_4g";
    }
};
TYPED_TEST_SUITE(CopyLayerStorage, kinds, layer_names);

TYPED_TEST(CopyLayerStorage, EachRefusedWorkArrayWritesNothingAndKeepsNothing) {
    using T = TypeParam;
    const int n = 6;
    const auto form = reorder::schur<T>(n, 19);
    const outputs<T> untouched = sentinel_outputs<T>(n);

    failing_new::arm(0);
    outputs<T> want = sentinel_outputs<T>(n);
    ASSERT_EQ(copy_layer(form, n, 1, want), 0);
    const std::size_t asked = failing_new::allocations();
    // Zero would mean that the layer does not take its storage from the
    // replaced operator new[], and the loop below proves nothing.
    ASSERT_GT(asked, 0u);

    std::size_t k = 1;
    for (;; ++k) {
        ASSERT_LE(k, asked + 1) << "a call asks for more work arrays than the first did";
        outputs<T> out = sentinel_outputs<T>(n);
        const std::size_t held = failing_new::live();
        failing_new::arm(k);
        const la_int info = copy_layer(form, n, 1, out);
        const bool refused = failing_new::refused();
        failing_new::arm(0);
        EXPECT_EQ(failing_new::live(), held) << "work array " << k << " refused: storage kept";
        if (!refused) {  // the k-th work array was never asked for: the call is whole
            EXPECT_EQ(info, 0);
            EXPECT_TRUE(same_bytes(out, want));
            break;
        }
        EXPECT_EQ(info, no_storage) << "work array " << k << " refused";
        EXPECT_TRUE(same_bytes(out, untouched))
            << "work array " << k << " refused: outputs written";

        outputs<T> again = sentinel_outputs<T>(n);
        ASSERT_EQ(copy_layer(form, n, 1, again), 0);
        EXPECT_TRUE(same_bytes(again, want)) << "work array " << k << " refused, then given";
    }
    EXPECT_EQ(k, asked + 1);
    std::printf("%s, N = %d: %zu work arrays, each refused in turn\n",
                layer_names::GetName<T>(0).c_str(), n, asked);
}

}  // namespace
