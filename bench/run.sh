#!/usr/bin/env bash
# The benchmarks, from a clean Release build:
#   1. each host-free layer against the LAPACK call it follows (C++, Google
#      Benchmark, the two sides timed in alternating pairs);
#   2. each command through GNU Octave against the same LAPACK call timed in
#      the same process, and the QZ commands against Octave's qz + ordqz;
#   3. the peak memory of one call of each layer and each command at N = 1000,
#      against what the call's arrays add up to.
# Prints the tables and writes them to bench/results/ (*.txt, *.csv), with the
# picture bench/results/timings.png.  Takes about ten minutes.
#
#   bash bench/run.sh                    # the environment as it is
#   bash bench/run.sh --blas-threads 1   # OpenBLAS limited to one thread
#   bash bench/run.sh --out DIR          # results into DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QZ_BENCH_BUILD_DIR:-$root/build-bench}
results=$root/bench/results

while [ $# -gt 0 ]; do
  case $1 in
    --blas-threads) export OPENBLAS_NUM_THREADS=$2; shift 2 ;;
    --out) results=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
    *) echo "usage: bash bench/run.sh [--blas-threads K] [--out DIR]" >&2; exit 2 ;;
  esac
done

bash "$root/tools/setup.sh"

echo "== clean Release build in $build"
mkdir -p "$build"
log=$build/bench-build.log
if ! { cmake --fresh -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BENCH=ON \
         -DQZ_OCTAVE=ON -DQZ_TESTS=OFF &&
       cmake --build "$build" --clean-first --target bench_all -j "$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

mkdir -p "$results"
rm -f "$results"/*.csv "$results"/*.txt "$results"/timings.png
{
  echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
  echo "LAPACK: $(readlink -f /usr/lib/x86_64-linux-gnu/liblapack.so.3)"
  echo "OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS-(not set)}" \
       "OPENBLAS_CORETYPE=${OPENBLAS_CORETYPE-(not set)}"
} | tee "$results/machine.txt"

# Octave 7.3 prints a stray "ignoring const execution_exception" line at exit
# in some environments; it is not ours and is filtered out.
in_octave() {
  octave-cli --no-gui --norc --quiet --eval "addpath('$root/bench'); $1" \
    2> >(grep -v 'ignoring const execution_exception' >&2)
}

echo "== layers against direct LAPACK"
for layer in pellux pelluxreal sortiva_4g sortiva_r_4g; do
  orders=10,50,100,200,500
  # A move costs little at N = 1000; a QZ of that order takes a minute a call.
  case $layer in sortiva*) orders=$orders,1000 ;; esac
  "$build/bench/bench_$layer" --orders=$orders --csv="$results/bench_$layer.csv" |
    tee "$results/bench_$layer.txt"
done

echo "== peak memory of one call at N = 1000"
# A fixed mmap threshold maps every large array for itself and returns it
# when freed, so that the resident size follows the live arrays.
tunable=glibc.malloc.mmap_threshold=131072
for layer in pellux pelluxreal sortiva_4g sortiva_r_4g; do
  GLIBC_TUNABLES=$tunable "$build/bench/peak_$layer" 1000 --csv="$results/peak_layers.csv"
done | tee "$results/peak_layers.txt"
for command in pellux pelluxreal sortivaf sortivaf_r; do
  GLIBC_TUNABLES=$tunable in_octave "qz_bench_memory('$build/octave', '$command', 1000, \
'$results/peak_layers.csv', '$results/peak_octave.csv')"
done | tee "$results/peak_octave.txt"

echo "== commands in Octave"
in_octave "qz_bench('$build/octave', '$build/bench/octave', '$results')" |
  tee "$results/octave.txt"
