#!/usr/bin/env bash
# The setup program end to end, as a user runs it: first with standard input
# a pipe (answers, then input that ends), then in a real 80x25 terminal under
# tmux, keys sent with send-keys and the screen read with capture-pane. Every
# run gets a fresh ORVEXPATH; ORVEX.CFG is compared byte by byte.
# Usage: terminal.sh <path of orvex-setup>. Exit 77 (skipped) without tmux.
set -uo pipefail

program=$1
work=$(mktemp -d)
socket="orvex-setup-test-$$"
runs=0
failures=0

cleanup() {
  command -v tmux >/dev/null && tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

pass() { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { # check <description> <command...>
  local what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# The two bytes of a 16-bit number, little-endian.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }

# record <font> <x> <y> <colours> <major> <minor> [<drive-table byte>]: a
# 396-byte configuration record.
record() {
  local font=$1 fill=${7:-}
  printf '%s' "$font"
  head -c $((22 - ${#font})) /dev/zero
  le16 "$2"; le16 "$3"; le16 "$4"; le16 "$5"; le16 "$6"
  if [ -n "$fill" ]; then
    head -c 364 /dev/zero | tr '\0' "$fill"
  else
    head -c 364 /dev/zero
  fi
}

release=$(uname -r)
kernel_major=${release%%.*}
rest=${release#*.}
kernel_minor=${rest%%[!0-9]*}

# A fresh toolkit directory; with "custom", holding a record of our own.
fresh_dir() {
  local dir
  dir=$(mktemp -d "$work/orvexpath.XXXXXX")
  if [ "${1:-}" = custom ]; then record SYSFONT 800 600 256 5 0 D >"$dir/ORVEX.CFG"; fi
  echo "$dir"
}

same_file() { cmp -s "$1" "$2"; }

# --- standard input a pipe ------------------------------------------------

dir=$(fresh_dir)
ORVEXPATH=$dir ORVEXDEBUG=$dir/DEBUG.TXT timeout 20 "$program" </dev/null >"$work/out" 2>&1
check "closed input: exit status 0 at once" test $? -eq 0
check "closed input: aborted" grep -qF "ORVEX SETUP Program Aborted." "$work/out"
record HELV14 640 480 16 "$kernel_major" "$kernel_minor" >"$work/defaults"
check "closed input: ORVEX.CFG as start-up made it (defaults)" same_file "$dir/ORVEX.CFG" "$work/defaults"

dir=$(fresh_dir custom)
printf 'x3931' | ORVEXPATH=$dir ORVEXDEBUG=$dir/DEBUG.TXT timeout 20 "$program" >"$work/out" 2>&1
check "piped answers: exit status 0" test $? -eq 0
check "piped answers: termined normally" grep -qF "ORVEX SETUP Termined normally." "$work/out"
record SYSFONT 1024 768 32000 5 0 D >"$work/expected"
check "piped answers 3, (9 refused), 3, 1: 1024x768 true colour, the rest as loaded" \
  same_file "$dir/ORVEX.CFG" "$work/expected"

env -u ORVEXPATH timeout 20 "$program" </dev/null >"$work/out" 2>&1
check "no ORVEXPATH: exit status 1" test $? -eq 1
check "no ORVEXPATH: the reason is shown" grep -qF "Environement variable ORVEXPATH missing" "$work/out"

# --- a real terminal ------------------------------------------------------

if ! command -v tmux >/dev/null; then
  echo "tmux not installed: terminal runs skipped ($failures failed so far)"
  [ "$failures" -eq 0 ] && exit 77 || exit 1
fi

tm() { tmux -L "$socket" -f /dev/null -u "$@"; }
screen() { tm capture-pane -p -t setup; }
row() { screen | sed -n "${1}p"; }

# Waits (up to 10 s) until the screen shows text.
wait_for() {
  local i
  for ((i = 0; i < 100; i++)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "--- screen while waiting for: $1"; screen; echo "---"
  return 1
}

# Starts the program in a new 80x25 terminal with ORVEXPATH=dir; the pane
# stays after the program ends and then shows its exit status.
# Each run has a server of its own: a new session on a socket whose server is
# still shutting down fails with "server exited unexpectedly".
start() {
  tm kill-server 2>/dev/null
  runs=$((runs + 1))
  socket="orvex-setup-test-$$-$runs"
  tm new-session -d -s setup -x 80 -y 25 \
    "env ORVEXPATH='$1' ORVEXDEBUG='$1/DEBUG.TXT' '$program'; echo \"[exit \$?]\"; sleep 600"
}

starts_with() { [[ "$1" == "$2"* ]]; }

dir=$(fresh_dir custom)
start "$dir"
check "terminal: introduction" wait_for "  Press any key to continue..."
check "terminal: banner, row 2" starts_with "$(row 2)" "$(printf '%31s' '')O ∙ R ∙ V ∙ E ∙ X"
check "terminal: title rule, row 7" starts_with "$(row 7)" "────── SETUP Program ─────"
check "terminal: version, row 25" starts_with "$(row 25)" "V2.00ß"
check "terminal: introduction at row 8" starts_with "$(row 8)" "  This program is used in order to setup ORVEX's configuration."
tm send-keys -t setup x
check "terminal: resolution question" wait_for "Choose the new graphical resolution..."
check "terminal: actual resolution from the file, row 9 column 2" \
  starts_with "$(row 9)" " The actual graphical resolution is : 800x600"
check "terminal: answer field at row 18" starts_with "$(row 18)" "    Your choice : _"
tm send-keys -t setup 9
sleep 0.5
check "terminal: 9 refused, still asking" starts_with "$(row 18)" "    Your choice : _"
tm send-keys -t setup 3
check "terminal: colour question" wait_for "Choose the new graphical colors..."
check "terminal: actual colours" starts_with "$(row 9)" " The actual graphical colors is : 256 colors"
tm send-keys -t setup 3
check "terminal: confirmation" wait_for "Please confirm before saving..."
check "terminal: chosen resolution" starts_with "$(row 11)" "    Graphical resolution       : 1024x768"
check "terminal: chosen colours" starts_with "$(row 12)" "    Graphical colors           : 32000"
tm send-keys -t setup 1
check "terminal: termined normally" wait_for "ORVEX SETUP Termined normally."
check "terminal: exit status 0" wait_for "[exit 0]"
check "terminal: message on the first row" starts_with "$(row 1)" "ORVEX SETUP Termined normally."
check "terminal: ORVEX.CFG holds 1024x768 true colour, the rest as loaded" \
  same_file "$dir/ORVEX.CFG" "$work/expected"

dir=$(fresh_dir)
start "$dir"
check "terminal (abort): introduction" wait_for "  Press any key to continue..."
tm send-keys -t setup Enter
check "terminal (abort): resolution question" wait_for "Choose the new graphical resolution..."
check "terminal (abort): defaults shown" starts_with "$(row 9)" " The actual graphical resolution is : 640x480"
tm send-keys -t setup 0
check "terminal (abort): aborted" wait_for "ORVEX SETUP Program Aborted."
check "terminal (abort): exit status 0" wait_for "[exit 0]"
check "terminal (abort): ORVEX.CFG as start-up left it" same_file "$dir/ORVEX.CFG" "$work/defaults"

echo "terminal.sh: $failures failed"
[ "$failures" -eq 0 ]
