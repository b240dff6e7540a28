#!/usr/bin/env bash
# The scripts' one configure step: installs what is missing, then configures
# a build folder once (Ninja; ccache, where a developer has it, makes rebuilds
# across clones cheap). A folder configured before is left as it is.
#   bash scripts/configure.sh BUILD_DIR [cmake arguments]
# Without cmake arguments the build type is $BUILD_TYPE (RelWithDebInfo).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
bash "$root/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  if [ $# -eq 0 ]; then set -- -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"; fi
  cmake -S "$root" -B "$build" "$@" "${launcher[@]}"
fi
