// dggesa: the generalized real Schur form of a pair (A, B), ordered on request
// by a selection rule that receives the caller's threshold STAKE.  DGGES of
// LAPACK 3.0 step for step; STAKE is handed to every call of SELCTG, and the
// re-scaling of the eigenvalues leaves a zero ALPHAR alone (step 19).
#include "pelluxreal/pelluxreal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/qz_arguments.h"
#include "core/storage.h"

void dggesa(const char& jobvsl, const char& jobvsr, const char& sort, dggesa_selctg selctg,
            const la_int& n, double* a, const la_int& lda, double* b, const la_int& ldb,
            la_int& sdim, double* alphar, double* alphai, double* beta, double* vsl,
            const la_int& ldvsl, double* vsr, const la_int& ldvsr, double* work,
            const la_int& lwork, la_logical* bwork, la_int& info, const double& stake,
            std::size_t, std::size_t, std::size_t) {
    // Element (i, j), counted from 1, of a matrix with leading dimension ld.
    auto at = [](double* m, la_int ld, la_int i, la_int j) {
        return m + (static_cast<std::ptrdiff_t>(j) - 1) * ld + (i - 1);
    };
    const double zero = 0.0;
    const double one = 1.0;

    // 1. Options.  2. Argument checks; the first that fails decides.
    const qz_arguments::options opts = qz_arguments::read(jobvsl, jobvsr, sort);
    const bool ilvsl = opts.ilvsl;
    const bool ilvsr = opts.ilvsr;
    const bool wantst = opts.wantst;
    const bool lquery = (lwork == -1);
    info = qz_arguments::check(opts, sort, n, lda, ldb, ldvsl, ldvsr, 15, 17);

    // 3. Workspace.  The DORGQR term carries no 16, as in DGGES 3.0.
    // A query may name any order: lengths beyond LAPACK's integer saturate.
    la_int minwrk = 1;
    la_int maxwrk = 0;
    if (info == 0 && (lwork >= 1 || lquery)) {
        using storage::lapack_count, storage::plus, storage::times;
        const std::int64_t records = times(7, plus(n, 1));  // 7*(N+1)
        minwrk = lapack_count(plus(records, 16));
        maxwrk = lapack_count(plus(
            plus(records, times(n, lapack::ilaenv(1, "DGEQRF", " ", n, 1, n, 0))), 16));
        if (ilvsl)
            maxwrk = std::max(maxwrk, lapack_count(plus(
                records, times(n, lapack::ilaenv(1, "DORGQR", " ", n, 1, n, -1)))));
        work[0] = static_cast<double>(maxwrk);
    }

    // 4. The LWORK test replaces any code set above.
    if (lwork < minwrk && !lquery) info = -19;

    // 5. Argument errors go to LAPACK's handler under the name of DGGES.
    if (info != 0) {
        lapack::xerbla("DGGES ", -info);
        return;
    }
    if (lquery) return;

    // 6. Quick return; WORK(1) already holds MAXWRK.
    if (n == 0) {
        sdim = 0;
        return;
    }

    // 7. Machine constants.
    const double eps = LAPACK_dlamch("P");
    double safmin = LAPACK_dlamch("S");
    double safmax = one / safmin;
    dlabad_(&safmin, &safmax);
    const double smlnum = std::sqrt(safmin) / eps;
    const double bignum = one / smlnum;

    la_int ierr = 0;
    const la_int izero = 0;
    const la_int ione = 1;

    // 8, 9. Scale A and B when their largest entry lies outside [SMLNUM, BIGNUM].
    auto scaled_to = [&](double nrm, double& to) {
        if (nrm > zero && nrm < smlnum) {
            to = smlnum;
            return true;
        }
        if (nrm > bignum) {
            to = bignum;
            return true;
        }
        return false;
    };
    const double anrm = LAPACK_dlange("M", &n, &n, a, &lda, work);
    double anrmto = 0.0;
    const bool ilascl = scaled_to(anrm, anrmto);
    if (ilascl) LAPACK_dlascl("G", &izero, &izero, &anrm, &anrmto, &n, &n, a, &lda, &ierr);

    const double bnrm = LAPACK_dlange("M", &n, &n, b, &ldb, work);
    double bnrmto = 0.0;
    const bool ilbscl = scaled_to(bnrm, bnrmto);
    if (ilbscl) LAPACK_dlascl("G", &izero, &izero, &bnrm, &bnrmto, &n, &n, b, &ldb, &ierr);

    // 10. Balance by permutation; WORK(1..2N) keeps the permutation records.
    const la_int ileft = 1;
    const la_int iright = n + 1;
    la_int iwrk = iright + n;
    la_int ilo = 0, ihi = 0;
    LAPACK_dggbal("P", &n, a, &lda, b, &ldb, &ilo, &ihi, &work[ileft - 1], &work[iright - 1],
                  &work[iwrk - 1], &ierr);

    // 11. Triangularize B and apply the same transformation to A.
    const la_int irows = ihi + 1 - ilo;
    const la_int icols = n + 1 - ilo;
    const la_int itau = iwrk;
    iwrk = itau + irows;
    const la_int lqr = lwork - (iwrk - 1);  // LWORK + 1 - IWRK, for any LWORK
    LAPACK_dgeqrf(&irows, &icols, at(b, ldb, ilo, ilo), &ldb, &work[itau - 1], &work[iwrk - 1],
                  &lqr, &ierr);
    LAPACK_dormqr("L", "T", &irows, &icols, &irows, at(b, ldb, ilo, ilo), &ldb,
                  &work[itau - 1], at(a, lda, ilo, ilo), &lda, &work[iwrk - 1], &lqr, &ierr);

    // 12. Left Schur vectors: the orthogonal factor of B's active block.
    if (ilvsl) {
        // "Full" goes with its own length, 4.
        LAPACK_dlaset_base("Full", &n, &n, &zero, &one, vsl, &ldvsl, 4);
        const la_int m = irows - 1;
        LAPACK_dlacpy("L", &m, &m, at(b, ldb, ilo + 1, ilo), &ldb, at(vsl, ldvsl, ilo + 1, ilo),
                      &ldvsl);
        LAPACK_dorgqr(&irows, &irows, &irows, at(vsl, ldvsl, ilo, ilo), &ldvsl, &work[itau - 1],
                      &work[iwrk - 1], &lqr, &ierr);
    }

    // 13. Right Schur vectors start as the identity.
    if (ilvsr) LAPACK_dlaset_base("Full", &n, &n, &zero, &one, vsr, &ldvsr, 4);

    // 14. Reduce to Hessenberg-triangular form.
    LAPACK_dgghrd(&jobvsl, &jobvsr, &n, &ilo, &ihi, a, &lda, b, &ldb, vsl, &ldvsl, vsr, &ldvsr,
                  &ierr);

    // 15. QZ iteration; a failure skips ordering, back-transformation and unscaling.
    iwrk = itau;
    const la_int lqz = lwork - (iwrk - 1);
    LAPACK_dhgeqz("S", &jobvsl, &jobvsr, &n, &ilo, &ihi, a, &lda, b, &ldb, alphar, alphai, beta,
                  vsl, &ldvsl, vsr, &ldvsr, &work[iwrk - 1], &lqz, &ierr);
    if (ierr != 0) {
        if (ierr > 0 && ierr <= n) {
            info = ierr;
        } else if (ierr > n && ierr - n <= n) {
            info = ierr - n;
        } else {
            info = n + 1;
        }
        work[0] = static_cast<double>(maxwrk);
        return;
    }

    // 16.
    sdim = 0;

    // 17. Select in the caller's units, then reorder.
    if (wantst) {
        if (ilascl) {
            LAPACK_dlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alphar, &n, &ierr);
            LAPACK_dlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alphai, &n, &ierr);
        }
        if (ilbscl)
            LAPACK_dlascl("G", &izero, &izero, &bnrmto, &bnrm, &n, &ione, beta, &n, &ierr);
        for (la_int i = 0; i < n; ++i) bwork[i] = selctg(alphar[i], alphai[i], beta[i], stake);

        const la_int ijob = 0;
        const la_logical wantq = ilvsl ? 1 : 0;
        const la_logical wantz = ilvsr ? 1 : 0;
        double pvsl = 0.0, pvsr = 0.0;
        double dif[2] = {0.0, 0.0};
        la_int idum[1] = {0};
        const la_int lsen = lwork - (iwrk - 1);
        LAPACK_dtgsen(&ijob, &wantq, &wantz, bwork, &n, a, &lda, b, &ldb, alphar, alphai, beta,
                      vsl, &ldvsl, vsr, &ldvsr, &sdim, &pvsl, &pvsr, dif, &work[iwrk - 1], &lsen,
                      idum, &ione, &ierr);
        if (ierr == 1) info = n + 3;
    }

    // 18. Undo the balancing on the Schur vectors.
    if (ilvsl)
        LAPACK_dggbak("P", "L", &n, &ilo, &ihi, &work[ileft - 1], &work[iright - 1], &n, vsl,
                      &ldvsl, &ierr);
    if (ilvsr)
        LAPACK_dggbak("P", "R", &n, &ilo, &ihi, &work[ileft - 1], &work[iright - 1], &n, vsr,
                      &ldvsr, &ierr);

    // 19. Where unscaling would overflow or underflow a complex eigenvalue,
    // bring ALPHAR, ALPHAI and BETA to the order of S first.  The tests are
    // DGGES's, on the signed values, except that an ALPHAR of zero (a purely
    // imaginary pair) is left alone: zero unscales exactly, and DGGES's
    // factor |A(I,I) / 0| would turn the pair into NaNs.
    if (ilascl) {
        for (la_int i = 1; i <= n; ++i) {
            if (alphai[i - 1] == zero) continue;
            if (alphar[i - 1] != zero && ((alphar[i - 1] / safmax) > (anrmto / anrm) ||
                                          (safmin / alphar[i - 1]) > (anrm / anrmto))) {
                work[0] = std::fabs(*at(a, lda, i, i) / alphar[i - 1]);
            } else if ((alphai[i - 1] / safmax) > (anrmto / anrm) ||
                       (safmin / alphai[i - 1]) > (anrm / anrmto)) {
                work[0] = std::fabs(*at(a, lda, i, i + 1) / alphai[i - 1]);
            } else {
                continue;
            }
            beta[i - 1] = beta[i - 1] * work[0];
            alphar[i - 1] = alphar[i - 1] * work[0];
            alphai[i - 1] = alphai[i - 1] * work[0];
        }
    }

    // 20. The same for BETA against T.
    if (ilbscl) {
        for (la_int i = 1; i <= n; ++i) {
            if (alphai[i - 1] == zero) continue;
            if ((beta[i - 1] / safmax) > (bnrmto / bnrm) ||
                (safmin / beta[i - 1]) > (bnrm / bnrmto)) {
                work[0] = std::fabs(*at(b, ldb, i, i) / beta[i - 1]);
                beta[i - 1] = beta[i - 1] * work[0];
                alphar[i - 1] = alphar[i - 1] * work[0];
                alphai[i - 1] = alphai[i - 1] * work[0];
            }
        }
    }

    // 21. Undo the scaling; S is quasi-triangular, hence "H".
    if (ilascl) {
        LAPACK_dlascl("H", &izero, &izero, &anrmto, &anrm, &n, &n, a, &lda, &ierr);
        LAPACK_dlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alphar, &n, &ierr);
        LAPACK_dlascl("G", &izero, &izero, &anrmto, &anrm, &n, &ione, alphai, &n, &ierr);
    }
    if (ilbscl) {
        LAPACK_dlascl("U", &izero, &izero, &bnrmto, &bnrm, &n, &n, b, &ldb, &ierr);
        LAPACK_dlascl("G", &izero, &izero, &bnrmto, &bnrm, &n, &ione, beta, &n, &ierr);
    }

    // 22. Check pass: recount the selected eigenvalues and check their order.
    // A complex pair counts as selected when either member is.
    if (wantst) {
        bool lastsl = true;
        bool lst2sl = true;
        sdim = 0;
        la_int ip = 0;
        for (la_int i = 0; i < n; ++i) {
            bool cursl = selctg(alphar[i], alphai[i], beta[i], stake) != 0;
            if (alphai[i] == zero) {
                if (cursl) ++sdim;
                ip = 0;
                if (cursl && !lastsl) info = n + 2;
            } else if (ip == 1) {
                // Second member of the pair.
                cursl = cursl || lastsl;
                lastsl = cursl;
                if (cursl) sdim += 2;
                ip = -1;
                if (cursl && !lst2sl) info = n + 2;
            } else {
                // First member of the pair.
                ip = 1;
            }
            lst2sl = lastsl;
            lastsl = cursl;
        }
    }

    // 23.
    work[0] = static_cast<double>(maxwrk);
}
