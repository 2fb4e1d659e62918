#!/usr/bin/env bash
# Runs every test of a Windows build of ztk_tests.exe under Wine, each in its own process (the
# library's globals start clean, as under ctest), several at a time, leaving out those listed in
# skip.txt. Prints the output of every failed test; exits non-zero when any failed, unless
# ZTK_WINE_TESTS=report asks only for the report.
# Usage: run_tests.sh ZTK_TESTS_EXE   (WINEPREFIX set, the wine server running)
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 4)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# skip.txt holds GoogleTest filter patterns; together they make one negative filter.
skip=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/skip.txt" | grep -v '^$' | paste -sd: - || true)
list() {
  wine "$exe" --gtest_list_tests "$@" </dev/null 2>/dev/null | tr -d '\r' |
    awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }'
}
list >"$logs/all"
if [ -n "$skip" ]; then list --gtest_filter="-$skip" >"$logs/run"; else cp "$logs/all" "$logs/run"; fi
total=$(wc -l <"$logs/all")
count=$(wc -l <"$logs/run")
[ "$total" -gt 0 ] || { echo "no tests listed by $exe" >&2; exit 1; }

export exe logs
xargs -P "$jobs" -I{} sh -c \
  'log="$logs/$(printf %s "$1" | tr / _).log"
   timeout 120 wine "$exe" --gtest_filter="$1" </dev/null >"$log" 2>&1 || echo "$1" >>"$logs/failed"' \
  _ {} <"$logs/run"

if [ -s "$logs/failed" ]; then
  sort "$logs/failed" | while read -r t; do echo "=== $t"; tr -d '\r' <"$logs/$(printf %s "$t" | tr / _).log"; done
  echo "$(wc -l <"$logs/failed") of $count tests failed under Wine" >&2
  [ "${ZTK_WINE_TESTS:-}" = report ] || exit 1
  exit 0
fi
echo "$count tests passed under Wine ($((total - count)) left out by skip.txt)"
