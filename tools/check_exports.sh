#!/usr/bin/env bash
# Checks the export table of a built ztk_ap202.dll against tools/ztk_ap202_exports.txt: the same
# names at the same ordinals and nothing else, and no import of a runtime DLL that would have to
# stand beside it. Usage: tools/check_exports.sh DLL [LIST]
set -euo pipefail
dll=$1
list=${2:-"$(dirname "$0")/ztk_ap202_exports.txt"}
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}

dump=$("$objdump" -p "$dll")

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
expected=$(grep -v '^#' "$list" | grep -v '^[[:space:]]*$' | sort -n)

status=0
if [ "$actual" != "$expected" ]; then
  echo "export table of $dll differs from $list (< expected, > built):" >&2
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
  status=1
fi
count=$(printf '%s\n' "$expected" | wc -l)
if [ "$slots" != "$count" ]; then
  echo "$dll has $slots export slots, expected $count" >&2
  status=1
fi
runtime=$(printf '%s\n' "$dump" | awk '/DLL Name:/ { print $3 }' | grep -Ei '^(libstdc\+\+|libgcc|libwinpthread)' || true)
if [ -n "$runtime" ]; then
  echo "$dll imports runtime DLLs: $runtime" >&2
  status=1
fi
[ $status -eq 0 ] && echo "export table of $dll: $count names at their ordinals"
exit $status
