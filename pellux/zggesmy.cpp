// zggesmy: the generalized Schur form of a complex pair (A, B), ordered on
// request by a selection rule that receives the caller's threshold STAKE.
// Organised like ZGGES of LAPACK 3.0, with two differences: STAKE is handed to
// every call of SELCTG, and the eigenvalues are brought back to the caller's
// scale before the selection (ZGGES multiplies them by the scaling factor a
// second time instead).
#include "pellux/pellux.h"

#include <algorithm>
#include <cmath>

#include "core/qz_arguments.h"
#include "core/storage.h"

namespace {

const la_complex czero(0.0, 0.0);
const la_complex cone(1.0, 0.0);

}  // namespace

void zggesmy(const char& jobvsl, const char& jobvsr, const char& sort, zggesmy_selctg selctg,
             const la_int& n, la_complex* a, const la_int& lda, la_complex* b,
             const la_int& ldb, la_int& sdim, la_complex* alpha, la_complex* beta,
             la_complex* vsl, const la_int& ldvsl, la_complex* vsr, const la_int& ldvsr,
             la_complex* work, const la_int& lwork, double* rwork, la_logical* bwork,
             la_int& info, const double& stake, std::size_t, std::size_t, std::size_t) {
    // Element (i, j), counted from 1, of a matrix with leading dimension ld.
    auto at = [](la_complex* m, la_int ld, la_int i, la_int j) {
        return m + (static_cast<std::ptrdiff_t>(j) - 1) * ld + (i - 1);
    };

    // 1. Options.  2. Argument checks; the first that fails decides.
    const qz_arguments::options opts = qz_arguments::read(jobvsl, jobvsr, sort);
    const bool ilvsl = opts.ilvsl;
    const bool ilvsr = opts.ilvsr;
    const bool wantst = opts.wantst;
    const bool lquery = (lwork == -1);
    info = qz_arguments::check(opts, sort, n, lda, ldb, ldvsl, ldvsr, 14, 16);

    // 3. Workspace.  The LWORK test replaces any code set above.  A query
    // may name any order: lengths beyond LAPACK's integer saturate.
    la_int minwrk = 1;
    la_int maxwrk = 0;
    if (info == 0 && (lwork >= 1 || lquery)) {
        using storage::lapack_count, storage::plus, storage::times;
        minwrk = std::max<la_int>(1, lapack_count(times(2, n)));
        maxwrk = lapack_count(plus(n, times(n, lapack::ilaenv(1, "ZGEQRF", " ", n, 1, n, 0))));
        if (ilvsl)
            maxwrk = std::max(maxwrk, lapack_count(plus(
                n, times(n, lapack::ilaenv(1, "ZUNGQR", " ", n, 1, n, -1)))));
        work[0] = la_complex(static_cast<double>(maxwrk), 0.0);
    }
    if (lwork < minwrk && !lquery) info = -18;

    // 4. Argument errors go to LAPACK's handler under the name of ZGGES.
    if (info != 0) {
        lapack::xerbla("ZGGES ", -info);
        return;
    }
    if (lquery) return;

    // 5. Quick return.
    work[0] = la_complex(static_cast<double>(maxwrk), 0.0);
    if (n == 0) {
        sdim = 0;
        return;
    }

    // 6. Machine constants.
    const double eps = LAPACK_dlamch("P");
    double smlnum = LAPACK_dlamch("S");
    double bignum = 1.0 / smlnum;
    dlabad_(&smlnum, &bignum);
    smlnum = std::sqrt(smlnum) / eps;
    bignum = 1.0 / smlnum;

    la_int ierr = 0;
    const la_int izero = 0;
    const la_int ione = 1;

    // 7. Scale A and B when their largest entry lies outside [SMLNUM, BIGNUM].
    const double anrm = LAPACK_zlange("M", &n, &n, a, &lda, rwork);
    bool ilascl = false;
    double anrmto = 0.0;
    if (anrm > 0.0 && anrm < smlnum) {
        anrmto = smlnum;
        ilascl = true;
    } else if (anrm > bignum) {
        anrmto = bignum;
        ilascl = true;
    }
    if (ilascl) LAPACK_zlascl("G", &izero, &izero, &anrm, &anrmto, &n, &n, a, &lda, &ierr);

    const double bnrm = LAPACK_zlange("M", &n, &n, b, &ldb, rwork);
    bool ilbscl = false;
    double bnrmto = 0.0;
    if (bnrm > 0.0 && bnrm < smlnum) {
        bnrmto = smlnum;
        ilbscl = true;
    } else if (bnrm > bignum) {
        bnrmto = bignum;
        ilbscl = true;
    }
    if (ilbscl) LAPACK_zlascl("G", &izero, &izero, &bnrm, &bnrmto, &n, &n, b, &ldb, &ierr);

    // 8. Balance by permutation; RWORK(1..2N) keeps the permutation records.
    const la_int ileft = 1;
    const la_int iright = n + 1;
    const la_int irwrk = iright + n;
    la_int ilo = 0, ihi = 0;
    LAPACK_zggbal("P", &n, a, &lda, b, &ldb, &ilo, &ihi, &rwork[ileft - 1],
                  &rwork[iright - 1], &rwork[irwrk - 1], &ierr);

    // 9. Triangularize B and apply the same transformation to A.
    const la_int irows = ihi + 1 - ilo;
    const la_int icols = n + 1 - ilo;
    const la_int itau = 1;
    const la_int iwrk = irows + itau;
    const la_int lscratch = lwork - (iwrk - 1);  // LWORK + 1 - IWRK, for any LWORK
    LAPACK_zgeqrf(&irows, &icols, at(b, ldb, ilo, ilo), &ldb, &work[itau - 1],
                  &work[iwrk - 1], &lscratch, &ierr);
    LAPACK_zunmqr("L", "C", &irows, &icols, &irows, at(b, ldb, ilo, ilo), &ldb,
                  &work[itau - 1], at(a, lda, ilo, ilo), &lda, &work[iwrk - 1], &lscratch,
                  &ierr);

    // 10. Initialize the Schur vectors.
    if (ilvsl) {
        LAPACK_zlaset("Full", &n, &n, &czero, &cone, vsl, &ldvsl);
        const la_int m = irows - 1;
        LAPACK_zlacpy("L", &m, &m, at(b, ldb, ilo + 1, ilo), &ldb,
                      at(vsl, ldvsl, ilo + 1, ilo), &ldvsl);
        LAPACK_zungqr(&irows, &irows, &irows, at(vsl, ldvsl, ilo, ilo), &ldvsl,
                      &work[itau - 1], &work[iwrk - 1], &lscratch, &ierr);
    }
    if (ilvsr) LAPACK_zlaset("Full", &n, &n, &czero, &cone, vsr, &ldvsr);

    // 11. Reduce to Hessenberg-triangular form.
    LAPACK_zgghrd(&jobvsl, &jobvsr, &n, &ilo, &ihi, a, &lda, b, &ldb, vsl, &ldvsl, vsr,
                  &ldvsr, &ierr);
    sdim = 0;

    // 12. QZ iteration.
    LAPACK_zhgeqz("S", &jobvsl, &jobvsr, &n, &ilo, &ihi, a, &lda, b, &ldb, alpha, beta, vsl,
                  &ldvsl, vsr, &ldvsr, work, &lwork, &rwork[irwrk - 1], &ierr);
    if (ierr != 0) {
        if (ierr > 0 && ierr <= n) {
            info = ierr;
        } else if (ierr > n && ierr - n <= n) {
            info = ierr - n;
        } else {
            info = n + 1;
        }
        work[0] = la_complex(static_cast<double>(maxwrk), 0.0);
        return;
    }

    // 13. Select in the caller's units, then reorder.
    if (wantst) {
        if (ilascl)
            LAPACK_zlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alpha, &n, &ierr);
        if (ilbscl)
            LAPACK_zlascl("G", &izero, &izero, &bnrmto, &bnrm, &n, &ione, beta, &n, &ierr);
        for (la_int i = 0; i < n; ++i) bwork[i] = selctg(alpha[i], beta[i], stake);

        const la_int ijob = 0;
        const la_logical wantq = ilvsl ? 1 : 0;
        const la_logical wantz = ilvsr ? 1 : 0;
        double pvsl = 0.0, pvsr = 0.0;
        double dif[2] = {0.0, 0.0};
        la_int idum[1] = {0};
        LAPACK_ztgsen(&ijob, &wantq, &wantz, bwork, &n, a, &lda, b, &ldb, alpha, beta, vsl,
                      &ldvsl, vsr, &ldvsr, &sdim, &pvsl, &pvsr, dif, work, &lwork, idum,
                      &ione, &ierr);
        if (ierr == 1) info = n + 3;
    }

    // 14. Undo the balancing on the Schur vectors.
    if (ilvsl)
        LAPACK_zggbak("P", "L", &n, &ilo, &ihi, &rwork[ileft - 1], &rwork[iright - 1], &n,
                      vsl, &ldvsl, &ierr);
    if (ilvsr)
        LAPACK_zggbak("P", "R", &n, &ilo, &ihi, &rwork[ileft - 1], &rwork[iright - 1], &n,
                      vsr, &ldvsr, &ierr);

    // 15. Undo the scaling.
    if (ilascl) {
        LAPACK_zlascl("U", &izero, &izero, &anrmto, &anrm, &n, &n, a, &lda, &ierr);
        LAPACK_zlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alpha, &n, &ierr);
    }
    if (ilbscl) {
        LAPACK_zlascl("U", &izero, &izero, &bnrmto, &bnrm, &n, &n, b, &ldb, &ierr);
        LAPACK_zlascl("G", &izero, &izero, &bnrmto, &bnrm, &n, &ione, beta, &n, &ierr);
    }

    // 16. Check pass: recount the selected eigenvalues and check their order.
    if (wantst) {
        bool lastsl = true;
        sdim = 0;
        for (la_int i = 0; i < n; ++i) {
            const bool cursl = selctg(alpha[i], beta[i], stake) != 0;
            if (cursl) ++sdim;
            if (cursl && !lastsl) info = n + 2;
            lastsl = cursl;
        }
    }

    // 17.
    work[0] = la_complex(static_cast<double>(maxwrk), 0.0);
}
