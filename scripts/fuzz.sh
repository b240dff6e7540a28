#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each for a set
# time, from seed corpora taken from the repository's own files.
#   bash scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Corpora grow in build-fuzz/corpus/<target>; a finding is written to
# build-fuzz/findings/<target>/ and makes the script fail. CI does not run it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_picture fuzz_number_text fuzz_sql_params fuzz_connection_url fuzz_layout_loader)
fi

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing (apt-get install clang libclang-rt-dev)" >&2; exit 2; }
done
bash "$root/scripts/configure.sh" "$build" --preset fuzz
cmake --build "$build" --target zemor_fuzzers -j"$(nproc)"

# Seeds: the repository's own files of each kind (build folders left out).
repo_files() { find "$root" -path "$root/build*" -prune -o -type f "$@" -print; }
seed() {  # seed <target> <name> <content>
  printf '%s' "$3" >"$build/corpus/$1/seed-$2"
}
seed_lines() {  # seed_lines <target> <prefix>: one seed per line of stdin, "\n" read as a line break
  local n=0 line
  while IFS= read -r line; do n=$((n + 1)); seed "$1" "$2-$n" "${line//\\n/$'\n'}"; done
}
for t in "${targets[@]}"; do mkdir -p "$build/corpus/$t" "$build/findings/$t"; done
if [ -d "$build/corpus/fuzz_layout_loader" ]; then
  repo_files -path '*layout*' -name '*.json' | while read -r f; do
    cp "$f" "$build/corpus/fuzz_layout_loader/seed-$(basename "$f")"
  done
fi
if [ -d "$build/corpus/fuzz_picture" ]; then
  # The pictures of the layouts, each with a number to show.
  repo_files -name '*.json' | xargs -r grep -ho '"picture": *"[^"]*"' | sed 's/.*: *"\(.*\)"/\1/' | sort -u |
    sed 's/$/\\n-1234567.125/' | seed_lines fuzz_picture layout
fi
if [ -d "$build/corpus/fuzz_sql_params" ]; then
  repo_files -name '*.sql' | while read -r f; do
    cp "$f" "$build/corpus/fuzz_sql_params/seed-$(basename "$(dirname "$f")")-$(basename "$f")"
  done
fi
if [ -d "$build/corpus/fuzz_connection_url" ]; then
  repo_files \( -name '*.md' -o -name '*.cpp' -o -name '*.sh' \) | xargs -r grep -ohE '(sqlite|postgres(ql)?):[^" )`]+' |
    sort -u | seed_lines fuzz_connection_url url
fi
if [ -d "$build/corpus/fuzz_number_text" ]; then
  # Numbers as the report prints them, and the numeric edit's own test texts.
  repo_files -path '*golden*' | xargs -r grep -ohE -- '-?[0-9][0-9.]*,[0-9]+' | sort -u | head -n 300 |
    sed 's/^/\x02/' | seed_lines fuzz_number_text golden
  repo_files -path '*tests/widgets*' -name '*test.cpp' | xargs -r grep -ohE 'Case\{"[^"]*"' | sed 's/Case{"\(.*\)"/\x02\1/' |
    sort -u | seed_lines fuzz_number_text test
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for t in "${targets[@]}"; do
  echo "fuzz: $t for ${seconds}s ($(ls "$build/corpus/$t" | wc -l) inputs in the corpus)"
  if ! "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t/" "$build/corpus/$t" >"$build/findings/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 40 "$build/findings/$t.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build/findings/$t.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see $build/findings/)" >&2
  exit 1
fi
echo "fuzz: no finding"
