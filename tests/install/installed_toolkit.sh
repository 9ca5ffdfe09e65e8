#!/usr/bin/env bash
# installed_toolkit.sh <source directory> <C++ compiler>
# Builds the toolkit as a plain installation does (no tests, so neither
# GoogleTest nor Google Benchmark may be needed), installs it into a scratch
# prefix and uses it from outside the tree.
set -euo pipefail
source=$1 cxx=$2

scratch=$(mktemp -d)
# Kept when a step fails, with the example's captures in printopt-build/.
trap 'if [ $? -eq 0 ]; then rm -rf "$scratch"; else echo "kept $scratch"; fi' EXIT
prefix=$scratch/prefix
step() { echo "== $*"; }

step "a build without the tests, GoogleTest and Google Benchmark out of reach"
build=$scratch/build
cmake -S "$source" -B "$build" -DORVEX_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/configure.log"
cmake --build "$build" -j 4 >"$scratch/build.log"

step "install into $prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
data=$(dirname "$(find "$prefix" -name GNU16.COL)")
for colours in "$build"/data/*.COL; do cmp "$colours" "$data/$(basename "$colours")"; done
diff -r "$build/data/fonts" "$data/fonts"

step "the installed example, with find_package(Orvex)"
cp -r "$(find "$prefix" -type d -path '*/doc/orvex/examples')" "$scratch/printopt"
cmake -S "$scratch/printopt" -B "$scratch/printopt-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$scratch/printopt-build" >/dev/null
ctest --test-dir "$scratch/printopt-build" --output-on-failure

step "the example, with pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name orvex.pc)")
flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags orvex)
libs=$(PKG_CONFIG_PATH=$pc_dir pkg-config --libs orvex)
# shellcheck disable=SC2086 # the flags are words
"$cxx" -std=c++20 -Wall -Wextra -Werror $flags -o "$scratch/printopt-pc" \
  "$scratch/printopt/printopt.cpp" $libs

step "every installed header"
include_root=$prefix/include/orvex
(cd "$include_root" && find . -name '*.h' | sed 's|^\./\(.*\)|#include "\1"|') >"$scratch/all.cpp"
"$cxx" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$include_root" "$scratch/all.cpp"
if grep -rlE '#[[:space:]]*include[[:space:]]*[<"](SDL|ft2build|freetype|png|termios|curses)' \
    "$include_root"; then
  echo "FAIL: an installed header includes a library of the platform layer"
  exit 1
fi
echo "installed toolkit: all steps passed"
