#!/usr/bin/env bash
# Sets up, builds (a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build)
# and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
jobs=$(nproc)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TESTS=ON -DVANDREL_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANDREL_SANITIZE=ON -DVANDREL_TESTS=ON -DVANDREL_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"

status=0
echo "== tests (release build)"
ctest --test-dir build -j"$jobs" --output-on-failure "$@" || status=1
echo "== tests (sanitizer build)"
ctest --test-dir build-asan -j"$jobs" --output-on-failure "$@" || status=1
exit $status
