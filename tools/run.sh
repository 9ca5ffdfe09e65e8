#!/usr/bin/env bash
# Prepares a fresh Debian machine, configures and builds ORVEX, then runs
#   tools/run.sh demo   the demonstration program
#   tools/run.sh test   the whole test suite (plain build, then ASan/UBSan build,
#                       then every fuzz target built with clang for a short run)
#   tools/run.sh bench  every benchmark and their table (bench/run-all.sh),
#                       with FLTK for the side-by-side comparison
set -euo pipefail

job=${1:-demo}
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

packages=(build-essential cmake pkg-config git
  libsdl2-dev libx11-dev libxcb1-dev libxext-dev libxi-dev libxfixes-dev libfreetype-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-75dpi xfonts-terminus-dos
  xvfb xdotool xclip x11-xkb-utils x11-utils x11-apps tmux netpbm clang libclang-rt-14-dev)

# Needed by the benchmarks beside FLTK (bench/peers) only.
[ "$job" = bench ] && packages+=(libfltk1.3-dev libxtst-dev)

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

build() {  # build <dir> [cmake options...] [--target <target>]
  local dir=$1 options=() target=()
  shift
  while (($#)); do
    if [ "$1" = --target ]; then target=(--target "$2"); shift 2; else options+=("$1"); shift; fi
  done
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" "${target[@]}"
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

# Every fuzz target, built with clang, runs for fuzz_seconds on a scratch
# copy of its corpus, all at the same time, so that none can rot. A fuzzer
# that stops (a fault, a crash, a leak) fails the run; its log and the input
# that broke it stay in build-fuzz/runs/.
fuzz_seconds=30
run_fuzzers() {
  local dir=$root/build-fuzz
  build "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ --target fuzzers
  rm -rf "$dir/runs" && mkdir -p "$dir/runs"
  local pids=() names=() fuzzer corpus
  while read -r fuzzer corpus; do
    local name run
    name=$(basename "$fuzzer")
    run=$dir/runs/$name
    mkdir -p "$run/corpus"
    (cd "$run" && "$fuzzer" -max_total_time=$fuzz_seconds -print_final_stats=1 \
      -artifact_prefix="$run/" "$run/corpus" "$corpus" >"$run/log" 2>&1) &
    pids+=($!)
    names+=("$name")
  done <"$dir/fuzzers.txt"
  local failed=0 k
  for k in "${!pids[@]}"; do
    if wait "${pids[$k]}"; then
      echo "${names[$k]}: $(grep -m1 number_of_executed_units "$dir/runs/${names[$k]}/log" | tr -s ' ')"
    else
      echo "${names[$k]} stopped; see $dir/runs/${names[$k]}/" >&2
      tail -40 "$dir/runs/${names[$k]}/log" >&2
      failed=1
    fi
  done
  return $failed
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
    run_fuzzers
    ;;
  bench)
    build "$root/build"
    exec bash "$root/bench/run-all.sh" "$root/build"
    ;;
  *)
    echo "usage: tools/run.sh demo|test|bench" >&2
    exit 2
    ;;
esac
