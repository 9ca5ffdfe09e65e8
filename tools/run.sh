#!/usr/bin/env bash
# Prepares a fresh Debian machine, configures and builds ORVEX, then runs
#   tools/run.sh demo   the demonstration program
#   tools/run.sh test   the whole test suite (plain build, then ASan/UBSan build)
set -euo pipefail

job=${1:-demo}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

packages=(build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-75dpi xfonts-terminus-dos
  xvfb xdotool xclip x11-xkb-utils x11-utils x11-apps tmux netpbm clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# The per-user toolkit directory: ORVEX.CFG, REGISTER.LOG and DEBUG.TXT live
# there; the colour files come from the build's data directory.
prepare_orvexpath() {
  local dir=${ORVEXPATH:-${XDG_DATA_HOME:-$HOME/.local/share}/orvex}
  mkdir -p "$dir"
  for f in "$root"/build/data/*.COL; do
    [ -e "$f" ] && [ ! -e "$dir/$(basename "$f")" ] && cp "$f" "$dir/"
  done
  export ORVEXPATH=$dir
}

install_missing
case "$job" in
  demo)
    build "$root/build"
    prepare_orvexpath
    exec "$root/build/demo/orvexdemo"
    ;;
  test)
    build "$root/build" -DORVEX_WERROR=ON
    (cd "$root/build" && ctest --output-on-failure --timeout 300 -j "$jobs")
    build "$root/build-sanitize" -DORVEX_WERROR=ON -DORVEX_SANITIZE=ON
    (cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure --timeout 600 -j "$jobs" -LE nosanitize)
    ;;
  *)
    echo "usage: tools/run.sh demo|test" >&2
    exit 2
    ;;
esac
