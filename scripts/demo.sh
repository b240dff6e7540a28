#!/usr/bin/env bash
# Builds the project, creates the small demo plant in an embedded SQLite
# database (once: a folder without its ".complete" mark is made again) and
# prints its summary.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
db="${ZEMOR_DEMO_DB:-$build/demo-db}"
if [ ! -f "$db/.complete" ]; then
  rm -rf "$db"
  "$build/bin/zemor-demo-db" --scale small --url "sqlite:$db"
fi
"$build/bin/zemor-demo-db" --summary --url "sqlite:$db"
# With a display, open the report form through the host program on the demo plant.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/bin/zemor-host" abrir --url "sqlite:$db"
fi
