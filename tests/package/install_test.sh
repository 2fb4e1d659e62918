#!/usr/bin/env bash
# Installs the built library into a scratch prefix and uses it as a program of its own would:
#   - a CMake project finds it with find_package(ztk_ap202 1.0 REQUIRED) (and is refused 0.9 and
#     2.0) and builds round_trip.c and the C++ snippet of README.md's "Use" section, as it stands;
#   - messages.c is compiled with `pkg-config --cflags --libs ztk_ap202` and nothing else;
# then runs the three programs. Usage: install_test.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here="$source/tests/package"
cc=${CC:-cc}
cmake=${CMAKE:-cmake}
for tool in "$cc" pkg-config; do
  if ! command -v "$tool" >/dev/null; then echo "$tool not found: skipped"; exit 77; fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
run="$work/run"
mkdir -p "$run"

echo "-- install to $prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

echo "-- the README snippet"
snippet="$work/readme_snippet.cpp"
awk '/^## / { use = ($0 == "## Use") } use && /^```c\+\+$/ { on = 1; next } on && /^```$/ { exit } on' \
  "$source/README.md" >"$snippet"
[ -s "$snippet" ] || { echo "no c++ block in the Use section of README.md" >&2; exit 1; }

echo "-- find_package(ztk_ap202 1.0 REQUIRED)"
"$cmake" -S "$here/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DZTK_EXPECTED_PREFIX="$prefix" -DZTK_README_SNIPPET="$snippet" >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
"$cmake" --build "$work/consumer" >"$work/build.log" || { cat "$work/build.log"; exit 1; }

echo "-- pkg-config --cflags --libs ztk_ap202"
pcdir=$(dirname "$(find "$prefix" -name ztk_ap202.pc)")
export PKG_CONFIG_LIBDIR="$pcdir" PKG_CONFIG_PATH=""
flags=$(pkg-config --cflags --libs ztk_ap202)
echo "   $flags"
case "$flags" in *"$prefix"*) ;; *) echo "pkg-config flags do not name $prefix" >&2; exit 1 ;; esac
# shellcheck disable=SC2086  # the flags are words
"$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror -o "$work/messages" "$here/messages.c" $flags \
  -Wl,-rpath,"$(pkg-config --variable=libdir ztk_ap202)"

echo "-- run"
cd "$run"
"$work/consumer/round_trip"
"$work/messages"
out=$("$work/consumer/readme_snippet" | iconv -f CP932 -t UTF-8)
printf '%s\n' "$out"
expected='30003 [LINE] 設定されていないレイヤコードが指定されました。:フィーチャID<->  レイヤコード<9>  フィーチャ名<LINE>'
printf '%s\n' "$out" | grep -qxF "$expected" ||
  { echo "the README snippet did not print the message of its refused line" >&2; exit 1; }
printf '%s\n' "$out" | grep -qx 'close: 0' || { echo "the README snippet's close failed" >&2; exit 1; }
echo "-- installed package: all green"
