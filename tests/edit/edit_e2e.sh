#!/usr/bin/env bash
# The input line and the modal dialogs in a program (edit_probe), end to end.
#   edit_e2e.sh headless|xvfb PROBE DATA_DIR [SHOT_DIR]
# headless: the headless screen plays a script; xvfb: the SDL window on a
# private Xvfb server, typed into with xdotool, its clipboard read and filled
# with xclip. The same session both ways: text typed, copied and pasted into
# the line; the input box asked and answered; the message box answered by a
# key and by Escape while a click on a button behind it does nothing; Quit.
# The program's answers on standard output are checked; screenshots stay in
# SHOT_DIR. Exit status 0 passed, 1 failed, 77 skipped (a tool is missing).
set -u
mode=$1 probe=$(realpath "$2") data=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
tools=(pngtopnm pamcut pnmtoplainpnm pnmtopng)
[ "$mode" = xvfb ] && tools+=(Xvfb xdotool xclip xwd xwdtopnm pamdepth pamscale)
require "${tools[@]}"
start_work "${4:-}"

# Frame positions of the probe's gadgets (its dialog at (20, 20)).
Ask="85 111" Message="215 111" Quit="345 111"
Cyan="0 170 170"   # the dialog's back; the message box covers (320, 240)

# The answers the session gives, in order.
expected="input 3101 pasted!
message 3104
message 3102
name pasted"

check_answers() {
  local got
  got=$(grep -E '^(input|message|name) ' "$1")
  [ "$got" = "$expected" ] || fail "$2: the answers were
$got
instead of
$expected"
}

headless() {
  prepare headless
  cat >"$work/session.txt" <<SCRIPT
wait 200
type hello world
key Ctrl+a
key Ctrl+c
clipboard pasted
key Ctrl+v
move $Ask
click left
wait 100
capture input.png
type !
key Enter
move $Message
click left
wait 100
capture message.png
move $Quit
click left
type n
move $Message
click left
key Esc
move $Quit
click left
SCRIPT
  (cd "$shots" && ORVEX_SCREEN=headless ORVEX_SCRIPT=$work/session.txt timeout 60 "$probe" \
    </dev/null >"$work/session.out" 2>"$work/session.err")
  local status=$?
  [ "$status" -eq 0 ] || fail "headless: exit status $status"
  check_answers "$work/session.out" headless
  pngtopnm "$shots/message.png" >"$work/message.ppm"
  pixel "$work/message.ppm" 320 240 | grep -q . || fail "headless: no capture of the message box"
}

xvfb() {
  start_server
  prepare xvfb
  ORVEX_SCREEN=sdl "$probe" </dev/null >"$work/session.out" 2>"$work/session.err" &
  program=$!
  find_window session "$work/session.err"
  wait_for first 300 90 "$Cyan" "the Edit dialog" 20

  point 200 63   # a click in the line, so that the window has the keyboard
  xdotool click 1
  sleep 0.2
  xdotool type --delay 20 "hello world"
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  [ "$(xclip -o -selection clipboard 2>/dev/null)" = "hello world" ] ||
    fail "Ctrl+C: the clipboard holds '$(xclip -o -selection clipboard 2>/dev/null)'"
  shot typed >/dev/null
  save_png typed
  printf 'pasted' | xclip -selection clipboard -i
  xdotool key ctrl+v
  point $Ask
  xdotool click 1
  sleep 0.5
  shot input >/dev/null
  save_png input
  xdotool type "!"
  xdotool key Return
  point $Message
  xdotool click 1
  wait_for message 320 240 "$Cyan" "the message box" 5
  save_png message
  point $Quit
  xdotool click 1   # behind the modal box: nothing
  sleep 0.3
  xdotool type n
  point $Message
  xdotool click 1
  sleep 0.5
  xdotool key Escape
  point $Quit
  xdotool click 1
  wait_end 10
  [ "$status" -eq 0 ] || fail "xvfb: exit status $status"
  check_answers "$work/session.out" xvfb
}

case "$mode" in
  headless) headless ;;
  xvfb) xvfb ;;
  *)
    echo "usage: edit_e2e.sh headless|xvfb PROBE DATA_DIR [SHOT_DIR]" >&2
    exit 2
    ;;
esac
finish
