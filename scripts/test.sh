#!/usr/bin/env bash
# Sets up, builds (a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build)
# and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
jobs=${VANDREL_JOBS:-$(nproc)}

# A compiler cache, where the machine has one, lets several checkouts share their builds.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TESTS=ON -DVANDREL_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_TESTS=ON -DVANDREL_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$jobs"

status=0
echo "== tests (release build)"
ctest --test-dir build -j"$jobs" --output-on-failure "$@" || status=1
echo "== tests (sanitizer build)"
ctest --test-dir build-asan -j"$jobs" --output-on-failure "$@" || status=1
# Every parser that meets outside bytes, fuzzed for a bounded time (15 s each unless
# VANDREL_FUZZ_SECONDS says otherwise; 0 skips them), VANDREL_JOBS targets side by side.
if [ "${VANDREL_FUZZ_SECONDS:-15}" != 0 ]; then
  echo "== fuzz targets"
  bash scripts/fuzz.sh || status=1
fi
exit $status
