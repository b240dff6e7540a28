#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into
# build-sanitize/ (or $SANITIZE_BUILD_DIR) and runs the whole suite there, on
# SQLite and on a throwaway PostgreSQL. Slow (about three times the normal
# build and run); CI does not run it. Extra arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
bash "$root/scripts/configure.sh" "$build" --preset sanitize
cmake --build "$build" -j"$(nproc)"
export TZ="${TZ:-America/Sao_Paulo}"
export QT_QPA_PLATFORM=offscreen
# Any finding fails the test that made it. Leaks are reported at exit, except
# inside the system's font and driver libraries (scripts/sanitize-leaks.supp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
bash "$root/scripts/with-postgres.sh" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
