#!/usr/bin/env bash
# A run with 10,000 listed orders against the same run without a list, whole
# processes alternated (A B A B ...), small demo plant, company 1,
# 2026-11-01..2026-12-15. Target: the list costs at most 2x.
#
#   bash bench/key_rows/lista_longa.sh URL [ROUNDS]   (URL: sqlite:<folder> or postgresql://...)
#
# The plant is created at URL first (an empty database or a new folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${BIN:-$root/build/bin}"
url="$1"
rounds="${2:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
create="$url"
[[ "$url" == sqlite:* ]] && create="$url?create=1"
"$bin/zemor-demo-db" --url "$create" --end-date 2026-12-15 --scale small >/dev/null
ordens="$(seq -s, 1 10000)"
export ZEMOR_ROLE_PASSWORD="${ZEMOR_ROLE_PASSWORD:-bench}"
run() {
  local start end
  start=$(date +%s%N)
  "$bin/zemor-host" exportar --url "$url" --saida "$work/$1" --data-inicial 2026-11-01 --data-final 2026-12-15 \
    --empresa 1 "${@:2}" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
run a --ordens "$ordens" >/dev/null  # warm-up
run b >/dev/null
ratios=()
for _ in $(seq "$rounds"); do
  a=$(run a --ordens "$ordens")
  b=$(run b)
  ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
  echo "list ${a} us, no list ${b} us"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END { print "median wall ratio (list / no list): " r[int((NR + 1) / 2)] }'
