#!/usr/bin/env bash
# Checks what a built library exports against the committed list, and nothing else.
#
# ztk_ap202.dll: the export table against tools/ztk_ap202_exports.txt, the same names at the
# same ordinals, and no import of a runtime DLL that would have to stand beside it.
# libztk_ap202.so (any other file): the defined dynamic symbols against
# tools/ztk_ap202_symbols.txt, so that no standard-library or internal symbol leaks out.
#
# Usage: tools/check_exports.sh LIBRARY [LIST]
set -euo pipefail
lib=$1
here=$(dirname "$0")

# Compares two sorted lists given as texts; prints the difference and fails when they differ.
compare() {
  local expected=$1 actual=$2 list=$3
  if [ "$actual" != "$expected" ]; then
    echo "exports of $lib differ from $list (< expected, > built):" >&2
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    return 1
  fi
}

listed() { grep -v '^#' "$1" | grep -v '^[[:space:]]*$' | LC_ALL=C sort "${@:2}"; }

if [[ "$lib" != *.dll ]]; then
  list=${2:-"$here/ztk_ap202_symbols.txt"}
  nm=${NM:-nm}
  actual=$("$nm" -D --defined-only "$lib" | awk '{ print $NF }' | LC_ALL=C sort)
  expected=$(listed "$list")
  compare "$expected" "$actual" "$list"
  echo "dynamic symbols of $lib: the $(printf '%s\n' "$expected" | wc -l) listed functions"
  exit 0
fi

list=${2:-"$here/ztk_ap202_exports.txt"}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
dump=$("$objdump" -p "$lib")

# "Ordinal Base N", then the named entries "[ index] name" of the [Ordinal/Name Pointer] Table.
actual=$(printf '%s\n' "$dump" | awk '
  /Export Address Table -- Ordinal Base/ { base = $NF }
  /^\[Ordinal\/Name Pointer\] Table/ { names = 1; next }
  names && /^[ \t]*\[ *[0-9]+\]/ { line = $0; sub(/^[ \t]*\[ */, "", line); idx = line; sub(/\].*/, "", idx)
                                   sub(/^[0-9]+\] /, "", line); print idx + base, line; next }
  names { names = 0 }' | sort -n)
# Entries of the address table, named or not.
slots=$(printf '%s\n' "$dump" | awk '/Export Address Table -- Ordinal Base/ { on = 1; next }
  on && /^[ \t]*\[ *[0-9]+\] \+base/ { n++ ; next } on && NF == 0 { on = 0 } END { print n + 0 }')
expected=$(listed "$list" -n)

status=0
compare "$expected" "$actual" "$list" || status=1
count=$(printf '%s\n' "$expected" | wc -l)
if [ "$slots" != "$count" ]; then
  echo "$lib has $slots export slots, expected $count" >&2
  status=1
fi
runtime=$(printf '%s\n' "$dump" | awk '/DLL Name:/ { print $3 }' | grep -Ei '^(libstdc\+\+|libgcc|libwinpthread)' || true)
if [ -n "$runtime" ]; then
  echo "$lib imports runtime DLLs: $runtime" >&2
  status=1
fi
[ $status -eq 0 ] && echo "export table of $lib: $count names at their ordinals"
exit $status
