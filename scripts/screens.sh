#!/usr/bin/env bash
# Renders the module's windows to PNG files (offscreen platform, no display
# needed): the preview, the error window, the accounting-inconsistency list,
# the bare report-form base, the lookup dialogs and the deboning-yield form
# with the preview of its report, over the demo plant.
# Usage: scripts/screens.sh [output folder, default docs/screens]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screens}"
bash "$root/scripts/configure.sh" "$build"
cmake --build "$build" --target forms_windows_screens -j"${JOBS:-2}"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$build/bin/forms_windows_screens" "$out"
