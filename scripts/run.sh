#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when a display is there, headless otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANDREL_TESTS=OFF -DVANDREL_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target vandrel vandrel-server vandrel_resources

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]-} " != *" --headless "* ]]; then
  echo "No display found (DISPLAY is not set): starting the game headless."
  args=(--headless "${args[@]}")
fi
exec build/vandrel "${args[@]}"
