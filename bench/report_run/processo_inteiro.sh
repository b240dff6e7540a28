#!/usr/bin/env bash
# The whole `relatorio` process to PDF as a scheduler runs it, against the
# floor run the same way, alternated in the same minutes (A B A B ...).
#
# - report: `zemor-host relatorio --pdf --sem-analise`, company 1,
#   2026-11-01..2026-12-15, a fresh process each time, with a scheduler's bare
#   environment (no display, no desktop session, no Qt variables). The
#   balance and checks pages that follow the report by default have a budget
#   of their own: the target is the report's.
# - default: the same command without --sem-analise; its ratio to the report
#   is what the balance and checks pages add (their own budget).
# - floor: the database's own client (sqlite3 or psql), a fresh process each
#   time: the period's orders chosen, then the two bare scan-aggregate
#   statements over them (piso.sql). No report over these orders reads less.
#
# Prints each round (report, floor, default) and the medians of the ratios to
# the round's floor, CPU (user + system of the process) and wall. SQLite is judged by CPU, PostgreSQL by wall (the
# work is in the server). Target: at most 1.5x on an idle machine.
#
#   bash bench/report_run/processo_inteiro.sh URL [PAIRS]
#     URL: sqlite:<folder> or postgresql://user@host:port/db holding the large plant:
#     zemor-demo-db --scale large --end-date 2026-12-15 --url URL  (then, on PostgreSQL, VACUUM ANALYZE)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${BIN:-$root/build/bin}"
url="$1"
pairs="${2:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

inicio=2026-11-01
fim=2026-12-15
# What cron hands a job: no display, no desktop, no Qt settings.
scheduler=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work" LANG=C.UTF-8)

sed -e "s/:empresa/1/" -e "s/:inicio/'$inicio 00:00:00'/" -e "s/:fim/'$fim 00:00:00'/" \
  "$root/bench/report_run/piso.sql" >"$work/piso.sql"
if [[ "$url" == sqlite:* ]]; then
  folder="${url#sqlite:}"
  folder="${folder%%\?*}"
  {
    for f in "$folder"/*.sqlite; do
      s="$(basename "$f" .sqlite)"
      echo "attach '$f' as $s;"
    done
    cat "$work/piso.sql"
  } >"$work/piso-cliente.sql"
  floor=(sqlite3 -bail :memory:)
else
  cp "$work/piso.sql" "$work/piso-cliente.sql"
  floor=(psql -X -q -v ON_ERROR_STOP=1 "$url")
fi

# One timed run: prints "wall cpu" in ms.
timed() {
  local input="$1"
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/time" "${scheduler[@]}" "$@" <"$input" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  awk '{ printf "%.0f %.0f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/time"
}
relatorio() {
  timed /dev/null "$bin/zemor-host" relatorio --url "$url" --empresa 1 --data-inicial "$inicio" \
    --data-final "$fim" --pdf "$work/r.pdf" "$@"
}
report() { relatorio --sem-analise; }
default() { relatorio; }
piso() {
  timed "$work/piso-cliente.sql" "${floor[@]}"
}

report >/dev/null # warm-up: caches, the server's plans
piso >/dev/null
default >/dev/null
: >"$work/ratios"
for i in $(seq "$pairs"); do
  read -r rw rc < <(report)
  read -r pw pc < <(piso)
  read -r dw dc < <(default)
  printf 'round %2d: report %5d ms wall %5d ms cpu   floor %5d ms wall %5d ms cpu   default %5d ms wall %5d ms cpu\n' \
    "$i" "$rw" "$rc" "$pw" "$pc" "$dw" "$dc"
  awk -v rw="$rw" -v rc="$rc" -v pw="$pw" -v pc="$pc" -v dw="$dw" -v dc="$dc" \
    'BEGIN { printf "%.3f %.3f %.3f %.3f %.3f %.3f\n", rc / pc, rw / pw, dc / pc, dw / pw, dc / rc, dw / rw }' >>"$work/ratios"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median ratio report (--sem-analise) / floor: cpu $(cut -d' ' -f1 "$work/ratios" | median), wall $(cut -d' ' -f2 "$work/ratios" | median)"
echo "median ratio default (with the analysis pages) / floor, for information: cpu $(cut -d' ' -f3 "$work/ratios" | median), wall $(cut -d' ' -f4 "$work/ratios" | median)"
echo "median ratio default / report (what the analysis pages add): cpu $(cut -d' ' -f5 "$work/ratios" | median), wall $(cut -d' ' -f6 "$work/ratios" | median)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
