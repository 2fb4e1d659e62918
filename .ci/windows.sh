#!/usr/bin/env bash
# The 32-bit Windows DLL: cross-builds it with MinGW-w64 together with the test suite (the
# layout assertions of the caller structures compile in), checks the DLL's export table against
# tools/ztk_ap202_exports.txt, and under Wine in a 32-bit prefix runs a program that loads the
# DLL and calls every export by its exported name, then the test suite.
# The argument is the build directory (default: build-win32). Tests that cannot pass on Windows
# are listed in tests/win32/skip.txt; ZTK_WINE_TESTS=report reports failing ones without failing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-win32}
jobs=$(nproc 2>/dev/null || echo 4)
export DEBIAN_FRONTEND=noninteractive

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686 binutils-mingw-w64-i686)
[ -e /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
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
cmake -S tests/win32 -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$jobs"
dir=$(cd "$dir" && pwd)
dll="$dir/ztk/ztk_ap202.dll"

echo "-- export table"
tools/check_exports.sh "$dll"

echo "-- Wine"
run="$dir/wine-run"
rm -rf "$run"
mkdir -p "$run"
cp "$dll" "$dir/load_exports.exe" "$run/"

export WINEPREFIX="$dir/wineprefix" WINEARCH=win32 WINEDEBUG=-all
# The wine server must not hold this script's output open (a caller reading it would wait for
# it): start it with every stream on /dev/null, and stop it at the end.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
[ -d "$WINEPREFIX" ] || wineboot -i </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running after wineboot
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
(cd "$run" && timeout 300 wine load_exports.exe ztk_ap202.dll </dev/null)
tests/win32/run_tests.sh "$dir/ztk_tests.exe"
echo "-- windows: all green"
