#!/usr/bin/env bash
# Configures and builds Datolux, its tests and benchmarks into ./build (or $BUILD_DIR); with
# BUILD_TARGETS set (names separated by blanks), only those targets and what they need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
    # Several checkouts of the tree share one compiler cache: paths below the parent folder
    # are hashed relative to it.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" "${targets[@]}"
