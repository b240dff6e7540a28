#!/usr/bin/env bash
# Builds everything and runs every test, the database tests on SQLite and on a
# throwaway PostgreSQL server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
export TZ="${TZ:-America/Sao_Paulo}"
export QT_QPA_PLATFORM=offscreen
bash "$root/scripts/with-postgres.sh" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
