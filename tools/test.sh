#!/usr/bin/env bash
# The whole test suite: installs what is missing, builds, runs every test
# (unit, stand-in host, GNU Octave), then builds again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the unit and stand-in host tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/setup.sh"

echo "== build and test"
QZ_BUILD_DIR=$root/build bash "$root/tools/build.sh" -DQZ_OCTAVE=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build and test"
QZ_BUILD_DIR=$root/build-sanitize bash "$root/tools/build.sh" -DQZ_SANITIZE=ON -DQZ_OCTAVE=OFF
(cd "$root/build-sanitize" &&
 ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$jobs")
