#!/usr/bin/env bash
# The demonstration program end to end, as a user runs it.
#   demo_e2e.sh xvfb ORVEXDEMO DATA_DIR [SHOT_DIR]
#     an SDL window on a private Xvfb server, driven by xdotool and looked at
#     in screenshots of the X server;
#   demo_e2e.sh headless ORVEXDEMO DATA_DIR [SHOT_DIR]
#     the headless screen playing a script with capture marks.
# Every run starts from a fresh toolkit directory holding the colour files of
# DATA_DIR and no ORVEX.CFG (so 640 x 480 in 16 colours), with standard input
# at its end (the "Press a key" pause goes on at once). Screenshots are left
# in SHOT_DIR (default: a temporary directory). Exit status 0 passed, 1
# failed, 77 skipped (a tool is missing).
set -u
mode=$1 demo=$(realpath "$2") data=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
tools=(pngtopnm pamcut pnmtoplainpnm)
[ "$mode" = xvfb ] && tools+=(Xvfb xdotool xwd xwdtopnm pamdepth pamscale pnmtopng)
require "${tools[@]}"
start_work "${4:-}"

# ---- Colours -------------------------------------------------------------------
# System colours as the 16-colour screen shows them (6 bits per component).
Black="0 0 0"
Blue="0 0 190"         # 4: dialog entry 1, the gauge's done part
Cyan="0 170 170"       # 5: dialog entry 2, the dialog's back and the gauge's rest
DarkGreen="48 142 40"  # 7: group 2 entry 1, the selected menu's title bar
Green="60 182 60"      # 8: group 2 entry 2, menus and Window 3
Red="199 60 60"        # 11: group 3 entry 2, Window 2
DarkGrey="89 89 89"    # 13: group 0 entry 1, a phase gauge's done part
Grey="170 170 170"     # 14: group 0 entry 2, Window 1

# expect PICTURE X Y COLOUR WHAT
expect() {
  local got
  got=$(pixel "$1" "$2" "$3")
  same_colour "$got" "$4" || fail "$5: ($2, $3) is $got, not $4 (in $1)"
}

# The screen on start: the desktop, the menu bar in front, the dialog, the
# three windows; the gauge at 0.
expect_first_screen() {
  expect "$1" 600 100 "$Black" "desktop"
  expect "$1" 18 18 "$DarkGreen" "menu bar title, selected"
  expect "$1" 100 60 "$Green" "menu bar choices"
  expect "$1" 300 60 "$Cyan" "Dialog 1"
  expect "$1" 150 280 "$Grey" "Window 1"
  expect "$1" 300 200 "$Red" "Window 2"
  expect "$1" 450 350 "$Green" "Window 3"
  expect "$1" 42 324 "$Cyan" "gauge at 0"
}

# The dialog's gauge, (40, 320) on the screen, 200 wide: value v paints the
# columns 42 to 41 + 196 v / 100 in the done colour.
expect_gauge_at_5() {
  expect "$1" 50 324 "$Blue" "gauge at 5: done part"
  expect "$1" 51 324 "$Cyan" "gauge at 5: the rest"
}

# The program's end: status 0, the credits box and the thanks on stdout.
expect_normal_end() {
  local status=$1 out=$2 what=$3
  [ "$status" -eq 0 ] || fail "$what: exit status $status"
  grep -q "ORVEX 2.00a - object-oriented windowing toolkit" "$out" || fail "$what: no credits box"
  grep -q "Thanks you for using ORVEX, see you soon\.\.\." "$out" || fail "$what: no thanks"
}

# ---- Headless: the script plays, captures are taken when the program waits -----

# run_script NAME SCRIPT: plays SCRIPT (text); sets status.
run_script() {
  prepare "$1"
  printf '%s\n' "$2" >"$work/$1.txt"
  (cd "$shots" && ORVEX_SCREEN=headless ORVEX_SCRIPT=$work/$1.txt timeout 60 "$demo" \
    </dev/null >"$work/$1.out" 2>"$work/$1.err")
  status=$?
}

capture() { pngtopnm "$shots/$1.png" >"$work/$1.ppm" && echo "$work/$1.ppm"; }

headless() {
  # The dialog brought forward by a click on its title; y typed five times,
  # in either case, presses "&Yes"; then the screen is closed.
  run_script typing "wait 200
capture first.png
move 250 44
click left
type yYyyY
wait 200
capture typed.png
quit"
  expect_normal_end $status "$work/typing.out" "closing the screen"
  expect_first_screen "$(capture first)"
  expect_gauge_at_5 "$(capture typed)"

  run_script right "wait 200
move 300 200
click right"
  expect_normal_end $status "$work/right.out" "a right click on Window 2"
}

# ---- Xvfb: a user at an X server ----------------------------------------------

# start_demo NAME: the program in its window; sets window, left, top, scale.
start_demo() {
  prepare "$1"
  ORVEX_SCREEN=sdl "$demo" </dev/null >"$work/$1.out" 2>"$work/$1.err" &
  program=$!
  find_window "$1" "$work/$1.err"
}

xvfb() {
  start_server
  start_demo session
  wait_for first 450 350 "$Green" "the first screen" 20
  expect_first_screen "$work/first.ppm"
  save_png first

  # Five clicks on "&Yes" (the first also brings the dialog forward).
  point 175 101
  for _ in 1 2 3 4 5; do xdotool click 1; done
  wait_for yes 50 324 "$Blue" "five clicks on Yes"
  sleep 0.5
  expect_gauge_at_5 "$(shot yes)"
  save_png yes

  # "&No" held down repeats until the gauge is full. The pointer trembles
  # inside the button as a hand does: ten seconds without any input would
  # start the screen saver.
  point 225 101
  xdotool mousedown 1
  local full=1
  for _ in $(seq 30); do
    xdotool mousemove_relative --sync 1 0 sleep 1 mousemove_relative --sync -- -1 0
    same_colour "$(pixel "$(shot held)" 237 324)" "$Blue" && { full=0; break; }
  done
  xdotool mouseup 1
  ((full == 0)) || fail "holding No: the gauge is not full"
  sleep 0.5
  expect "$(shot full)" 237 324 "$Blue" "the gauge stays full"
  save_png full

  # "&Test Phases": the phase window at (70, 50) shows its gauge moving while
  # the command runs; the outer gauge reaches 85 % after the inner phase.
  point 22 86
  xdotool click 1
  wait_for phase 84 114 "$DarkGrey" "the phase window's gauge" 5
  save_png phase
  wait_for phase85 230 114 "$DarkGrey" "the outer phase at 85 %" 20
  save_png phase85
  # Input while the command runs, so that its ten seconds do not start the
  # screen saver once it returns.
  point 600 100
  wait_for phases_over 84 114 "$Green" "the phase windows closed (the menu bar in front)" 10

  # Alt+X, the hot key of "&Quit".
  xdotool key alt+x
  wait_end
  expect_normal_end $status "$work/session.out" "Alt+X"

  # A right click anywhere ends the program too.
  start_demo right
  wait_for right 450 350 "$Green" "the first screen" 20
  point 300 200
  xdotool click 3
  wait_end
  expect_normal_end $status "$work/right.out" "a right click on Window 2"
}

case "$mode" in
  headless) headless ;;
  xvfb) xvfb ;;
  *)
    echo "usage: demo_e2e.sh xvfb|headless ORVEXDEMO DATA_DIR [SHOT_DIR]" >&2
    exit 2
    ;;
esac
finish
