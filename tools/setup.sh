#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12, where it
# is missing.  Runs as root, or through sudo.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config
          liblapack-dev libblas-dev liblapacke-dev
          liblapack64-dev libblas64-dev
          libgtest-dev libbenchmark-dev
          octave-dev gnuplot-nox)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
  "${missing[@]}" >/dev/null
