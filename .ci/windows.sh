#!/usr/bin/env bash
# The 32-bit Windows DLL: cross-builds it with MinGW-w64 (the layout assertions of the caller
# structures compile in), checks its export table against tools/ztk_ap202_exports.txt, and under
# Wine in a 32-bit prefix runs a program that loads the DLL, resolves every export by its
# exported name and calls it. The argument is the build directory (default: build-win32).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-win32}
jobs=$(nproc 2>/dev/null || echo 4)
export DEBIAN_FRONTEND=noninteractive

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686 binutils-mingw-w64-i686)
if ! command -v wine >/dev/null; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  need+=(wine32 wine64 wine)
fi
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]}"
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
fi

echo "-- cross-build"
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DZTK_BUILD_TESTS=OFF -DZTK_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target ztk_ap202
dir=$(cd "$dir" && pwd)
dll="$dir/ztk_ap202.dll"

echo "-- export table"
tools/check_exports.sh "$dll"

echo "-- Wine"
run="$dir/wine-run"
rm -rf "$run"
mkdir -p "$run"
i686-w64-mingw32-gcc-posix -std=c11 -Wall -Wextra -Werror -O1 -Iinclude -static \
  tests/win32/load_exports.c -o "$run/load_exports.exe"
cp "$dll" "$run/"

export WINEPREFIX="$dir/wineprefix" WINEARCH=win32 WINEDEBUG=-all
# The wine server must not hold this script's output open (a caller reading it would wait for
# it): start it with every stream on /dev/null, and stop it at the end.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
[ -d "$WINEPREFIX" ] || wineboot -i </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running after wineboot
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
(cd "$run" && timeout 300 wine load_exports.exe ztk_ap202.dll </dev/null)
echo "-- windows: all green"
