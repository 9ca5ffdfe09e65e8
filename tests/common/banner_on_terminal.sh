#!/usr/bin/env bash
# The banner as a user sees it in an 80x25 terminal (tmux): bright white on
# blue title row, the notice at column 40, the path report below, keys read
# raw, and after the end the picture still there with the terminal restored.
set -euo pipefail
probe=$1
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

dir=$(mktemp -d)
socket=orvex-banner-$$
run_tmux() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'run_tmux kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

run_tmux new-session -d -x 80 -y 25 \
  "ORVEXPATH='$dir' ORVEXDEBUG='$dir/DEBUG.TXT' '$probe';
   stty -a | tr ' ' '\n' | grep -qx -- '-echo' && echo terminal-raw || echo terminal-restored; sleep 60" \; \
  set-option -g status off
pane() { run_tmux capture-pane -p "$@"; }
wait_for() {
  for _ in $(seq 200); do
    pane | grep -q -- "$1" && return 0
    sleep 0.05
  done
  echo "never saw: $1"; pane; exit 1
}
fail() { echo "FAIL: $1"; pane -e | cat -v; exit 1; }
raw_mode() { stty -a -F "$(run_tmux display-message -p '#{pane_tty}')" | tr ' ' '\n' | grep -qx -- '-echo'; }

wait_for "keys:"
colour_row1=$(pane -e | sed -n 1p)
plain_row1=$(pane | sed -n 1p)
[[ $colour_row1 == *$'\e[97m'*$'\e[44m'*"O∙R∙V∙E∙X  V2.00ß"* ]] || fail "title not bright white on blue"
[[ ${plain_row1:39:24} == "(c) the ORVEX developers" ]] || fail "notice not at column 40"
[[ $(pane | sed -n 4p) == "Linux 64 bits version" || $(pane | sed -n 4p) == "Linux 32 bits version" ]] \
  || fail "build variant line"
[[ $(pane | sed -n 6p) == "Paths to system areas : OrvexPath      = $dir/" ]] || fail "OrvexPath line"
[[ $(pane | sed -n 7p) == "                        AppPath        = "* ]] || fail "AppPath line"

for _ in $(seq 200); do raw_mode && break; sleep 0.05; done
raw_mode || fail "keys are not read in raw mode"
run_tmux send-keys Up F1 a Escape q
wait_for "terminal-"
pane | grep -q "keys: 0 72 0 59 97 27" || fail "key codes"
pane | grep -q "^bye" || fail "closing text"
pane | grep -q "terminal-restored" || fail "terminal left in raw mode"
[[ $(pane | sed -n 1p) == "O∙R∙V∙E∙X  V2.00ß"* ]] || fail "banner gone after the end"
echo "banner on terminal: ok"
