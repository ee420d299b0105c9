#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing: directly as root, otherwise
# prints the one apt-get line to run and fails.
# usage: scripts/deps.sh build|play|test
set -euo pipefail
need=(cmake ninja-build g++ pkg-config zlib1g-dev libcairo2-dev libpango1.0-dev fontconfig
      fonts-dejavu-core nlohmann-json3-dev libsdl2-dev libsdl2-mixer-dev)
case "${1:-build}" in
  test) need+=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick libboost-graph-dev clang libclang-rt-14-dev) ;;
esac
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages; run:  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
