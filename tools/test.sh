#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test
# (unit, stand-in host, GNU Octave), then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the unit and stand-in host tests,
# then once more with 64-bit LAPACK integers against the 64-bit-index LAPACK
# and BLAS (the integers of MATLAB's own LAPACK), plainly and under both
# sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/setup.sh"

echo "== build and test"
QZ_BUILD_DIR=$root/build bash "$root/tools/build.sh" -DQZ_OCTAVE=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

sanitized_ctest() {
  (cd "$1" &&
   ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     ctest --output-on-failure -j "$jobs")
}

echo "== sanitizer build and test"
QZ_BUILD_DIR=$root/build-sanitize bash "$root/tools/build.sh" -DQZ_SANITIZE=ON -DQZ_OCTAVE=OFF
sanitized_ctest "$root/build-sanitize"

echo "== 64-bit LAPACK integer build and test"
QZ_BUILD_DIR=$root/build-ilp64 bash "$root/tools/build.sh" -DQZ_LAPACK_ILP64=ON -DQZ_OCTAVE=OFF
# Tests and plug-ins must run on the 64-bit-index libraries, not on a namesake.
for program in tests/core/unit_lapack_integer standin/pellux.so; do
  libraries=$(ldd "$root/build-ilp64/$program")
  for lib in liblapack64 libblas64; do
    grep -q "$lib" <<<"$libraries" || { echo "$program is not linked to $lib" >&2; exit 1; }
  done
done
(cd "$root/build-ilp64" && ctest --output-on-failure -j "$jobs")

echo "== 64-bit LAPACK integer sanitizer build and test"
QZ_BUILD_DIR=$root/build-ilp64-sanitize bash "$root/tools/build.sh" -DQZ_LAPACK_ILP64=ON \
  -DQZ_SANITIZE=ON -DQZ_OCTAVE=OFF
sanitized_ctest "$root/build-ilp64-sanitize"
