#!/usr/bin/env bash
# Screen test of Print options: the program on the headless screen, driven by
# a script, in a toolkit directory of its own; then its captures compared.
# A second run finds the form file damaged and must build the dialog again.
#   screen_test.sh <program> <the toolkit's data directory> <script>
# The captures stay in printopt_screen/ of the working directory.
set -euo pipefail
program=$1 data=$2 script=$3

work=$PWD/printopt_screen
rm -rf "$work"
mkdir -p "$work/orvex"
cp "$data"/*.COL "$work/orvex/"   # the toolkit's directory, as a user prepares it
cd "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2" || fail "$1 and $2 differ ($3)"; }

# play <script> <name>: one run; its console output goes to <name>.txt.
play() {
  local status=0
  ORVEXPATH=$work/orvex ORVEX_SCREEN=headless ORVEX_SCRIPT=$1 \
    "$program" </dev/null >"$2.txt" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$2: exit status $status (console output in $work/$2.txt)"
}

play "$script" first
[ -s orvex/PRINTOPT.OBJ ] || fail "the form file orvex/PRINTOPT.OBJ was not written"
for capture in start built read chosen job reopened; do
  [ -s $capture.png ] || fail "no capture $capture.png"
done
if [ "$failures" -eq 0 ]; then
  same built.png read.png "the dialog read back from its file"
  same reopened.png chosen.png "the values kept by OK, shown again"
  cmp -s start.png job.png && fail "the job window did not change after OK"

  cp orvex/PRINTOPT.OBJ form.obj
  head -c 100 form.obj >orvex/PRINTOPT.OBJ
  printf 'key F2\ncapture damaged.png\n' >damaged.script
  play "$work/damaged.script" damaged
  same built.png damaged.png "the dialog built again when its file is damaged"
  same form.obj orvex/PRINTOPT.OBJ "the form file written again whole"
fi
[ "$failures" -eq 0 ] || { echo "captures in $work"; exit 1; }
echo "printopt screen test passed"
