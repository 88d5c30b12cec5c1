#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build-fuzz/) and runs each for a bounded
# time from its seed corpus in fuzz/corpus/. New inputs go to build-fuzz/corpus/, a crash to
# build-fuzz/crashes/ (and a non-zero status). VANDREL_FUZZ_SECONDS sets the time per target;
# VANDREL_JOBS how many targets run at once (every core by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${VANDREL_JOBS:-$(nproc)}
# Runs side by side wait for a free place, so there must be one at least.
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: VANDREL_JOBS must be a whole number from 1, not '$jobs'" >&2
  exit 2
fi
seconds=${VANDREL_FUZZ_SECONDS:-15}

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_FUZZ=ON \
  -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF "${launcher[@]}" >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p build-fuzz/crashes

# One target's run, its log and its status in files of its own, so that runs side by side
# never share an output.
run_target() {
  local target=$1 name=${1#fuzz_}
  mkdir -p "build-fuzz/corpus/$name"
  local rc=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" \
    "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 || rc=$?
  echo "$rc" >"build-fuzz/$name.status"
}

# The targets run side by side, VANDREL_JOBS at a time.
for target in "${targets[@]}"; do
  rm -f "build-fuzz/${target#fuzz_}.status"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$target" &
done
wait

# The summary in the targets' order, as each would have printed it alone.
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  echo "== $target (${seconds} s)"
  if [[ "$(cat "build-fuzz/$name.status" 2>/dev/null)" != 0 ]]; then
    status=1
    tail -n 40 "build-fuzz/$name.log"
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "build-fuzz/$name.log" | head -1 || true
done
exit $status
