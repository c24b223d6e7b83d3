#!/usr/bin/env bash
# The demo: installs what is missing, builds the Octave plug-ins and runs
# examples/qz_demo.m in octave-cli.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
QZ_BUILD_DIR=$root/build bash "$root/tools/build.sh" -DQZ_OCTAVE=ON
cd "$root/examples"
# Octave 7.3 prints a stray "ignoring const execution_exception" line at exit
# in some environments; it is not ours and is filtered out.
octave-cli --no-gui --norc --quiet --eval "addpath('$root/build/octave'); qz_demo" \
  2> >(grep -v 'ignoring const execution_exception' >&2)
