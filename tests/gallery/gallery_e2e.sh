#!/usr/bin/env bash
# The gallery end to end, as a user runs it, in a scratch directory tree
# (file00.txt to file39.txt, a directory sub/ holding inner.txt, hidden
# names), checking the answers the gallery writes on standard output.
#   gallery_e2e.sh headless ORVEXGALLERY DATA_DIR [SHOT_DIR]
#     the headless screen playing a script with capture marks;
#   gallery_e2e.sh xvfb ORVEXGALLERY DATA_DIR [SHOT_DIR]
#     an SDL window on a private Xvfb server, driven by xdotool.
# Both pick a file with the wheel and a double click, enter a directory and
# type a name in the file dialog, answer the message box, type into the input
# box and pick from the list box. Exit status 0 passed, 1 failed, 77 skipped.
set -u
mode=$1 gallery=$(realpath "$2") data=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../support/xsession.sh"
[ "$mode" = xvfb ] && require Xvfb xdotool xwd xwdtopnm pamdepth pamcut pamscale pnmtopng
start_work "${4:-}"

tree=$work/tree
mkdir -p "$tree/sub" "$tree/.hidden"
for i in $(seq -w 0 39); do : >"$tree/file$i.txt"; done
: >"$tree/sub/inner.txt"
: >"$tree/.secret.txt"
prepare gallery

# The answers among the lines the gallery wrote (the start-up reports come first).
answers() { grep -E '^(File dialog|Message box|Input box|List box): ' "$work/out.txt"; }
# expect_answers OUTPUT LINE...: the gallery wrote exactly these answers.
expect_answers() {
  local out=$1
  shift
  local expected
  expected=$(printf '%s\n' "$@")
  [ "$(cat "$out")" = "$expected" ] || fail "answers:
$(cat "$out")
instead of:
$expected"
}

# Screen points (640 x 480): the buttons of "Text and dialogs", the first
# rows of the centred file dialog's lists, the second row of the colours.
message_button="375 384" input_button="475 384" file_button="575 384"
first_file="150 187" first_directory="400 187" second_colour="380 80"

expected=(
  "File dialog: $tree/file06.txt"
  "File dialog: $tree/sub/typed.txt"
  "Message box: No"
  "Input box: World and all"
  "List box: Light Blue"
)

headless() {
  cat >"$work/script.txt" <<SCRIPT
capture gallery.png
move $file_button
click left
wait 300
move $first_file
wheel -2
capture file-scrolled.png
click left
click left
wait 1000
move $file_button
click left
wait 300
move $first_directory
key Alt+d
key End
key Enter
key Alt+n
key Ctrl+a
type typed.txt
capture file-typed.png
key Enter
wait 500
move $message_button
click left
wait 300
capture message.png
key n
wait 500
move $input_button
click left
wait 300
key Space
type and
key Space
type all
capture input.png
key Enter
wait 500
move $second_colour
click left
click left
wait 300
capture answered.png
key Alt+x
SCRIPT
  (cd "$tree" && ORVEX_SCREEN=headless ORVEX_SCRIPT=$work/script.txt timeout 60 "$gallery" \
    </dev/null >"$work/out.txt" 2>"$work/err.txt")
  local status=$?
  [ $status -eq 0 ] || fail "exit status $status: $(tail -3 "$work/err.txt")"
  answers >"$work/answers.txt"
  expect_answers "$work/answers.txt" "${expected[@]}"
  cp "$tree"/*.png "$shots"/ 2>/dev/null
}

xvfb() {
  start_server
  (cd "$tree" && ORVEX_SCREEN=sdl "$gallery" </dev/null >"$work/out.txt" 2>"$work/err.txt") &
  program=$!
  find_window gallery "$work/err.txt"
  # answer N: waits until the gallery has written N answers.
  answer() {
    for _ in $(seq 50); do
      (($(answers | wc -l) >= $1)) && return 0
      sleep 0.1
    done
    fail "answer $1 did not come"
  }
  sleep 1
  point $file_button; xdotool click 1; sleep 0.5
  point $first_file; xdotool click 5 click 5; sleep 0.5
  shot file-scrolled >/dev/null
  save_png file-scrolled
  xdotool click --repeat 2 --delay 60 1
  answer 1
  point $file_button; xdotool click 1; sleep 0.5
  xdotool key alt+d End Return alt+n ctrl+a; xdotool type typed.txt; xdotool key Return
  answer 2
  point $message_button; xdotool click 1; sleep 0.5
  shot message >/dev/null
  save_png message
  xdotool key n
  answer 3
  point $input_button; xdotool click 1; sleep 0.5
  xdotool type " and all"; xdotool key Return
  answer 4
  point $second_colour; xdotool click --repeat 2 --delay 60 1
  answer 5
  xdotool key alt+x
  wait "$program"
  local status=$?
  program=""
  [ $status -eq 0 ] || fail "exit status $status"
  answers >"$work/answers.txt"
  expect_answers "$work/answers.txt" "${expected[@]}"
}

"$mode"
finish
