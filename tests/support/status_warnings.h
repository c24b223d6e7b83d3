// The warnings that the plug-ins give for the statuses of the QZ drivers and
// the reordering steps, as a user reads them.
#pragma once

#include <string>
#include <vector>

#include "core/lapack_api.h"

namespace status_warnings {

inline const std::string qz_failed =
    "The QZ iteration did not converge: the outputs are not a generalized Schur form.";
inline const std::string not_leading =
    "Not all of the eigenvalues that pass the stake test lead: the reordering failed, or "
    "rounding changed some of them.";
inline const std::string reordering_failed =
    "The reordering failed: the outputs are a generalized Schur form, but the eigenvalues that "
    "pass the stake test may not all lead.";
inline const std::string swap_refused =
    "A swap was refused as too ill-conditioned: the outputs hold the partly reordered pair.";
inline const std::string not_arrived =
    "The eigenvalues did not arrive in the order asked for, though no swap was refused: the pair "
    "is graded beyond what scaling can bring into LAPACK's range, and the outputs hold it as far "
    "as it was reordered.";

// What a QZ command warns for its driver's INFO on a pair of order n.
inline std::vector<std::string> for_qz(la_int info, la_int n) {
    if (info == 0) return {};
    if (info >= 1 && info <= n + 1) return {qz_failed};
    if (info == n + 2) return {not_leading};
    if (info == n + 3) return {reordering_failed};
    return {"(no warning for INFO " + std::to_string(info) + ")"};
}

}  // namespace status_warnings
