#!/usr/bin/env bash
# Sets up, builds and starts the game: in a window when a display is there, headless otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vandrel vandrel-server vandrel_resources

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]-} " != *" --headless "* ]]; then
  echo "No display found (DISPLAY is not set): starting the game headless."
  args=(--headless "${args[@]}")
fi
# The game's default server is the stand-in on this machine: start it when nothing answers
# there, and stop it when the game exits.
if [[ " ${args[*]-} " != *" --server "* ]] && ! (exec 3<>/dev/tcp/127.0.0.1/8411) 2>/dev/null; then
  # The credit digest depends on the platform, so the server follows the game's --platform.
  server_args=()
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = "--platform" ] && server_args=(--platform "${args[i + 1]}")
  done
  mkdir -p build/logs
  build/vandrel-server "${server_args[@]}" >build/logs/server.log 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do  # its first line says it is listening; up to 5 s
    grep -q "listening" build/logs/server.log 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "The local game server did not start (see build/logs/server.log); playing without it."
  fi
fi
status=0
build/vandrel "${args[@]}" || status=$?
exit $status
