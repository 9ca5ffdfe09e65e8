#!/usr/bin/env bash
# The dialog designer end to end, as a user runs it.
#   designer_e2e.sh headless|xvfb DESIGNER FORMRUN DATA_DIR [SHOT_DIR]
# headless: scripts draw a form (placing, moving, resizing, deleting, undo),
# save it, open it again and save it again (the same bytes), edit it in the
# property dialog, run it in test mode, save an untitled form through the
# file dialog and open a file it cannot read; formrun, a small application,
# loads the form and runs it.
# xvfb: a user at an X server draws a dialog with three gadgets in the SDL
# window with xdotool and saves it; formrun shows it in its window, where the
# check box is clicked and the dialog ended with Enter.
# Every run has a fresh toolkit directory (640 x 480, 16 colours). Captures
# and screenshots stay in SHOT_DIR. Exit status 0 passed, 1 failed, 77 skipped.
set -u
mode=$1 designer=$(realpath "$2") formrun=$(realpath "$3") data=$(realpath "$4")
source "$(dirname "$0")/../support/xsession.sh"
require pngtopnm pamcut cmp
[ "$mode" = xvfb ] && require Xvfb xdotool xwd xwdtopnm pamdepth pamscale pnmtopng
start_work "${5:-}"
rm -f "$shots"/*

# expect_same FILE TEXT WHAT
expect_same() {
  if [ "$(cat "$1" 2>/dev/null)" != "$2" ]; then
    fail "$3"
    echo "--- expected"; echo "$2"; echo "--- got"; cat "$1" 2>/dev/null
  fi
}

# The screen places of the designer at 640 x 480: the palette's buttons, by
# kind (Button, OK, Cancel, Check box, Radio box, Group box, Static text,
# Gauge), and the new form, whose inside starts at (155, 85).
palette_y() { echo $((51 + $1 * 26)); }
Button=0 Ok=1 Cancel=2 CheckBox=3 RadioBox=4 GroupBox=5 StaticText=6 Gauge=7
FormX=150 FormY=60

# Script lines placing KIND with its top-left at form point (x, y).
place() { printf 'move 575 %d\nclick left\nmove %d %d\nclick left\n' "$(palette_y "$1")" $((FormX + $2)) $((FormY + $3)); }
# Script lines of a left drag between two form points.
drag() { printf 'move %d %d\npress left\nmove %d %d\nrelease left\n' $((FormX + $1)) $((FormY + $2)) $((FormX + $3)) $((FormY + $4)); }

# ---- Headless --------------------------------------------------------------------

# designer NAME SCRIPT [FILE]: the designer plays SCRIPT in its own directory.
designer() {
  prepare "$1"
  printf '%s\n' "$2" >"$work/$1.txt"
  (cd "$work" && ORVEX_SCREEN=headless ORVEX_SCRIPT=$work/$1.txt timeout 60 "$designer" ${3:+"$3"} \
    </dev/null >"$work/$1.out" 2>"$work/$1.err")
  status=$?
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# formrun NAME FILE SCRIPT: the small application runs the form; its report
# is $work/NAME.report.
formrun() {
  prepare "$1"
  printf '%s\n' "$3" >"$work/$1.txt"
  (cd "$work" && ORVEX_SCREEN=headless ORVEX_SCRIPT=$work/$1.txt timeout 60 "$formrun" "$2" \
    "$work/$1.report" </dev/null >"$work/$1.out" 2>"$work/$1.err")
  status=$?
}

# The form of a PNG capture, as PPM.
form_of() {
  pngtopnm "$shots/$1.png" | pamcut -left $FormX -top $FormY -width 320 -height 240 >"$work/$1.ppm"
  echo "$work/$1.ppm"
}

headless() {
  local form=$work/form.dlg
  # Placing (inside the group box too), moving, resizing, deleting and undoing,
  # then Escape (the form selected) and Ctrl+S.
  designer draw "capture $shots/empty.png
$(place $GroupBox 16 40)
$(place $CheckBox 32 64)
$(place $CheckBox 32 88)
$(place $Button 200 40)
$(drag 210 50 218 82)
$(place $Gauge 184 120)
$(drag 304 140 320 156)
$(place $StaticText 200 180)
key Del
$(place $Ok 16 200)
$(place $Cancel 96 200)
key Ctrl+z
key Ctrl+z
key Ctrl+y
key Tab
key Shift+Right
key Right
capture $shots/drawn.png
key Esc
move 10 300
key Ctrl+s
capture $shots/saved.png" "$form"
  formrun tree "$form" "quit"
  expect_same "$work/tree.report" 'TFormDialog 150,60 320x240
  TWindowFrame 0,0 320x240
  TTitleBar 5,5 310x20 "Dialog"
  TWindowBack 5,25 310x210
  TGroupBox 25,40 160x80 " Group "
    TCheckBox 16,24 120x16 "&Check box" mask 1
    TCheckBox 16,48 120x16 "&Check box" mask 2
  TStdButton 208,72 80x23 "&Button"
  TGauge 184,120 136x40
  TStdButton 16,200 60x23 "OK"
command 3102
data 00 00 00 00' "the form drawn and saved (closing the screen cancels it)"

  # Opened again it looks the same, and saved again it is the same file.
  cp "$form" "$work/first.dlg"
  designer reopen "move 10 300
capture $shots/reopened.png
key Ctrl+s" "$form"
  cmp -s "$form" "$work/first.dlg" || fail "saving the reopened form changed its bytes"
  cmp -s "$(form_of saved)" "$(form_of reopened)" || fail "the reopened form looks different"

  # The property dialog (Enter on the selection, a double click on a gadget,
  # or Enter on the form with nothing selected): the group's title, the first
  # box's caption, the form's title.
  cp "$work/first.dlg" "$work/props.dlg"
  designer props "key Tab
key Enter
capture $shots/properties.png
type Paper
key Enter
move $((FormX + 25 + 16 + 40)) $((FormY + 40 + 24 + 8))
click left
click left
type &Two-sided
key Enter
key Esc
key Enter
capture $shots/form-properties.png
type Print
key Enter
key Ctrl+s" "$work/props.dlg"
  formrun props-tree "$work/props.dlg" "quit"
  grep -q '^  TTitleBar 5,5 310x20 "Print"$' "$work/props-tree.report" || fail "the form's title"
  grep -q '^  TGroupBox 25,40 160x80 " Paper "$' "$work/props-tree.report" || fail "the group's title"
  grep -q '^    TCheckBox 16,24 120x16 "&Two-sided" mask 1$' "$work/props-tree.report" ||
    fail "the check box's caption"

  # Test mode: the form runs; a click ticks the second box, Enter is OK, and
  # the record is shown.
  designer test "key Ctrl+t
move 195 $((FormY + 40 + 48 + 8))
click left
key Enter
capture $shots/test-record.png
key Enter" "$form"
  grep -q "Ended with command 3101; its record, 4 bytes:" "$ORVEXPATH/DEBUG.TXT" &&
    grep -q "^02 00 00 00" "$ORVEXPATH/DEBUG.TXT" || fail "test mode: the record of the run"

  # An untitled form: Save asks for the name in the file dialog.
  designer save-as "$(place $Button 16 40)
key Ctrl+s
capture $shots/save-as.png
type $work/named.dlg
key Enter"
  [ -s "$work/named.dlg" ] || fail "Save as did not write the file named"

  # A file it cannot read: left as it is, a new untitled form instead, and
  # Save writes nothing.
  head -c 100 "$form" >"$work/cut.dlg"
  cp "$work/cut.dlg" "$work/cut-before.dlg"
  designer damaged "capture $shots/damaged.png
key Ctrl+s" "$work/cut.dlg"
  cmp -s "$work/cut.dlg" "$work/cut-before.dlg" || fail "the damaged file was changed"
  grep -q "Cannot open .*cut.dlg" "$ORVEXPATH/DEBUG.TXT" || fail "no word about the damaged file"

  # The small application loads the form and runs it: both check boxes
  # ticked with the mouse, then OK with Enter.
  formrun run "$form" "move 195 $((FormY + 40 + 24 + 8))
click left
move 195 $((FormY + 40 + 48 + 8))
click left
move 10 300
capture $shots/running.png
key Enter
capture $shots/ended.png"
  [ "$status" -eq 0 ] || fail "formrun: exit status $status"
  grep -q "^command 3101$" "$work/run.report" || fail "formrun: OK did not end the dialog"
  grep -q "^data 03 00 00 00$" "$work/run.report" || fail "formrun: the record is not the two boxes"
}

# ---- Xvfb ---------------------------------------------------------------------------

# start NAME PROGRAM ARGS...: the program in its SDL window, in the scratch
# directory; sets program and the frame's place (find_window).
start() {
  local name=$1
  shift
  prepare "$name"
  (cd "$work" && ORVEX_SCREEN=sdl "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err") &
  program=$!
  find_window "$name" "$work/$name.err"
  sleep 1
}

click_at() { point "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.3; }

xvfb() {
  start_server
  local form=$work/session.dlg
  start session "$designer" "$form"
  # A group box, a check box inside it, an OK button.
  click_at 575 "$(palette_y $GroupBox)"
  click_at $((FormX + 16)) $((FormY + 40))
  click_at 575 "$(palette_y $CheckBox)"
  click_at $((FormX + 32)) $((FormY + 64))
  click_at 575 "$(palette_y $Ok)"
  click_at $((FormX + 16)) $((FormY + 200))
  point 10 300
  shot drawn >/dev/null
  save_png drawn
  xdotool key ctrl+s
  sleep 0.5
  xdotool key alt+x
  wait_end
  [ "$status" -eq 0 ] || fail "the designer: exit status $status"
  [ -s "$form" ] || { fail "the session's form was not saved"; return; }

  start application "$formrun" "$form" "$work/application.report"
  click_at $((FormX + 32 + 8)) $((FormY + 64 + 8))
  shot running >/dev/null
  save_png running
  xdotool key Return
  wait_end
  [ "$status" -eq 0 ] || fail "formrun: exit status $status"
  grep -q "^    TCheckBox 16,24 120x16" "$work/application.report" || fail "formrun: no check box in the group"
  grep -q "^command 3101$" "$work/application.report" || fail "formrun: Enter did not end the dialog with OK"
  grep -q "^data 01 00 00 00$" "$work/application.report" || fail "formrun: the check box is not ticked in the record"
}

case "$mode" in
  headless) headless ;;
  xvfb) xvfb ;;
  *)
    echo "usage: designer_e2e.sh headless|xvfb DESIGNER FORMRUN DATA_DIR [SHOT_DIR]" >&2
    exit 2
    ;;
esac
finish
