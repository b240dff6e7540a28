#!/usr/bin/env bash
# Builds what the demo needs, creates the small demo plant in an embedded
# SQLite database (once: a folder without its ".complete" mark is made again),
# prints its summary and writes the deboning-yield report of its latest week
# to a PDF file, whose path it prints.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/configure.sh" "$build"
# Only the programs: the tests and benchmarks are scripts/test.sh's.
cmake --build "$build" -j"$(nproc)" --target zemor-demo-db zemor-host rendimento_desossa
db="${ZEMOR_DEMO_DB:-$build/demo-db}"
if [ ! -f "$db/.complete" ] || [ ! -f "$db/.data-final" ]; then
  rm -rf "$db"
  end="$(date +%F)"
  "$build/bin/zemor-demo-db" --scale small --end-date "$end" --url "sqlite:$db"
  echo "$end" > "$db/.data-final"
fi
"$build/bin/zemor-demo-db" --summary --url "sqlite:$db"
end="$(cat "$db/.data-final")"
start="$(date -d "$end - 6 days" +%F)"
pdf="$build/rendimento-desossa-$start-$end.pdf"
echo "Relatório de $start a $end:"
# The demo plant is Brazilian: its figures print with Brazilian separators.
LC_NUMERIC=pt_BR.UTF-8 "$build/bin/zemor-host" relatorio --url "sqlite:$db" --data-inicial "$start" --data-final "$end" --pdf "$pdf"
# With a display, open the report form through the host program on the demo plant.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build/bin/zemor-host" abrir --url "sqlite:$db"
fi
