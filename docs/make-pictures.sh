#!/usr/bin/env bash
# Makes the pictures of the user guide (docs/pictures/*.png) from captures of
# the programs on the headless screen: the demonstration and the gallery of
# the build, and the example application built against the build installed
# into a scratch prefix. Captures are cut and joined with netpbm.
#   bash docs/make-pictures.sh [build directory]   (default: build)
# The build directory must be built (bash tools/run.sh demo makes build/).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
pictures=$root/docs/pictures
for tool in pngtopnm pamcut pnmcat pnmpad pnmtopng; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install netpbm" >&2; exit 1; }
done

# A fixed scratch folder, so that paths the programs show in the pictures
# are the same from run to run.
scratch=/tmp/orvex-pictures
rm -rf "$scratch"
mkdir -m 700 "$scratch"
trap 'rm -rf "$scratch"' EXIT

# run <name> <program> [arguments]: the program on the headless screen, with
# the script read from standard input, in a toolkit directory of its own
# prepared from the build's colour files. It runs in $scratch/<name>/, where
# its captures are written; its script and its terminal output lie beside
# that folder, so that a file dialog in the pictures does not list them.
run() {
  local dir=$scratch/$1 program=$2
  shift 2
  mkdir -p "$dir/orvex"
  cp "$build"/data/*.COL "$dir/orvex/"
  cat >"$dir.script"
  (cd "$dir" && ORVEXPATH=$dir/orvex ORVEX_SCREEN=headless ORVEX_SCRIPT=$dir.script \
    "$program" "$@" </dev/null >"$dir.console" 2>&1) || { echo "$dir: $program failed" >&2; exit 1; }
}

# cut <capture> <left> <top> <width> <height>: that rectangle, as PNM.
cut() { pngtopnm "$scratch/$1" | pamcut -left "$2" -top "$3" -width "$4" -height "$5"; }

# join <-lr|-tb> <pnm file>...: the pictures in a row (-lr) or a column
# (-tb), 8 black pixels apart, as PNM.
join() {
  local direction=$1 side=right align=-jtop padded=()
  shift
  [ "$direction" = -tb ] && side=bottom align=-jleft
  while (($# > 1)); do
    pnmpad -black -$side=8 "$1" >"$1.padded"
    padded+=("$1.padded")
    shift
  done
  pnmcat -black "$direction" $align "${padded[@]}" "$1"
}

# save <name>: PNM from standard input as docs/pictures/<name>.png.
save() { pnmtopng -compression 9 >"$pictures/$1.png"; }

echo "== the example application, against the installed build"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
cmake -S "$root/examples" -B "$scratch/printopt-build" -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/printopt-build" >/dev/null
printopt=$scratch/printopt-build/orvex-printopt
demo=$build/demo/orvexdemo
probe=$build/tests/edit/edit_probe
gallery=$build/gallery/orvexgallery
designer=$build/designer/orvex-designer
formrun=$build/tests/designer/formrun

echo "== captures"
run demo "$demo" <<'EOF'
capture start.png
# the menu bar's File, then the File menu's Open
move 30 43
click left
move 152 63
click left
capture menus.png
key Esc
# a press on "Yes" (the dialog comes to the front), then the release
move 182 104
press left
capture pressed.png
release left
capture released.png
# Window 3 dragged by its title bar and dropped
move 460 264
press left
move 300 330
capture dragged.png
release left
capture dropped.png
key Alt+x
EOF

run printopt "$printopt" <<'EOF'
key F2
capture dialog.png
key Esc
capture group0.png
key C
key B
capture group1.png
key C
key G
capture group2.png
key C
key R
capture group3.png
key C
key Y
capture group4.png
key Alt+x
EOF

# The input line's probe program: a message box, then an input box.
run probe "$probe" <<'EOF'
type report.txt
move 215 111
click left
capture msgbox.png
key Esc
move 85 111
click left
key Shift+Left
key Shift+Left
key Shift+Left
capture inputbox.png
key Esc
move 345 111
click left
EOF

# The gallery runs in a directory of a few files, which its file dialog shows.
mkdir -p "$scratch/gallery/Pictures" "$scratch/gallery/Projects"
touch "$scratch/gallery/"{letter.txt,notes.txt,report.txt,"shopping list.txt",todo.md}
run gallery "$gallery" <<'EOF'
# the horizontal bar's track clicked three times: the gauge at 30 %; the
# second colour chosen
move 520 227
click left
click left
click left
move 380 80
click left
move 300 455
capture gallery.png
# "File...", the second file chosen with the keys
move 575 384
click left
wait 300
key Alt+f
key Down
key Down
move 300 455
capture file.png
key Esc
key Alt+x
EOF

# The designer draws "Print options": the form's title and size in its
# property dialog, two group boxes with their boxes (each caption given in
# the property dialog), OK and Cancel; then the form runs in formrun, the
# small application of the designer's tests.
designer_script() {
  local fx=150 fy=60
  place() { printf 'move 575 %d\nclick left\nmove %d %d\nclick left\n' $((51 + $1 * 26)) $((fx + $2)) $((fy + $3)); }
  caption() { printf 'key Enter\ntype %s\nkey Enter\n' "$1"; }
  printf 'key Enter\ntype Print options\nkey Tab\nkey Tab\nkey Tab\nkey Ctrl+a\ntype 376\n'
  printf 'key Tab\nkey Ctrl+a\ntype 248\nkey Enter\n'
  place 5 16 40; caption Paper
  place 4 32 64; caption 'A&4'
  place 4 32 88; caption '&Letter'
  place 5 192 40; caption Output
  place 3 208 64; caption '&Two-sided'
  place 3 208 88; caption '&Colour'
  place 1 192 208
  place 2 272 208
  printf 'key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nmove 420 380\ncapture designer.png\n'
  printf 'key Shift+Tab\nkey Shift+Tab\nkey Shift+Tab\nkey Enter\nmove 600 460\n'
  printf 'capture properties.png\nkey Esc\nkey Ctrl+s\n'
}
designer_script | run designer "$designer" print.dlg
printf '%s\n' 'move 190 156' 'click left' 'move 366 131' 'click left' 'move 300 400' \
  'capture running.png' 'key Enter' 'capture ended.png' |
  run formrun "$formrun" "$scratch/designer/print.dlg" report.txt

echo "== pictures"
mkdir -p "$pictures"
pngtopnm "$scratch/demo/start.png" | save demo
cut demo/menus.png 0 0 290 125 | save menus
cut demo/pressed.png 30 30 300 350 >"$scratch/pressed.pnm"
cut demo/released.png 30 30 300 350 >"$scratch/released.pnm"
join -lr "$scratch/pressed.pnm" "$scratch/released.pnm" | save event
cut demo/dragged.png 180 90 400 390 >"$scratch/dragged.pnm"
cut demo/dropped.png 180 90 400 390 >"$scratch/dropped.pnm"
join -lr "$scratch/dragged.pnm" "$scratch/dropped.pnm" | save redraw
pngtopnm "$scratch/printopt/dialog.png" | save printopt
for group in 0 1 2 3 4; do
  cut printopt/group$group.png 160 40 260 120 >"$scratch/group$group.pnm"
done
join -lr "$scratch/group0.pnm" "$scratch/group1.pnm" "$scratch/group2.pnm" >"$scratch/row1.pnm"
join -lr "$scratch/group3.pnm" "$scratch/group4.pnm" >"$scratch/row2.pnm"
join -tb "$scratch/row1.pnm" "$scratch/row2.pnm" | save colours
cut probe/msgbox.png 10 10 470 300 >"$scratch/msgbox.pnm"
cut probe/inputbox.png 150 170 340 140 >"$scratch/inputbox.pnm"
join -lr "$scratch/msgbox.pnm" "$scratch/inputbox.pnm" | save msgbox
pngtopnm "$scratch/gallery/gallery.png" | save gallery
cut gallery/file.png 100 75 440 330 | save gallery-file
pngtopnm "$scratch/designer/designer.png" | save designer
cut designer/properties.png 100 20 420 330 | save designer-properties
cut formrun/running.png 150 60 376 248 | save designer-run
ls "$pictures"
