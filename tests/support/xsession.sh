# Shared by the end-to-end scripts that run a program on the headless screen
# or in its SDL window on a private Xvfb server and look at frames (bash;
# sourced). The caller sets `data` (the data directory of the build) and
# calls start_work; start_server sets `server` and the caller `program`, both
# ended at exit.

# require TOOL...: exits 77 (skipped) when one of them is not installed.
require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is not installed: skipped"
      exit 77
    fi
  done
}

# start_work [SHOT_DIR]: the scratch directory `work`, removed at exit with
# the program and the X server still running, and `shots` (SHOT_DIR, or one
# in work).
start_work() {
  work=$(mktemp -d)
  shots=${1:-$work/shots}
  mkdir -p "$shots"
  server="" program=""
  trap 'stop_work' EXIT
}
stop_work() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The verdict: exit status 1 after a failed check, else 0.
finish() {
  ((failures == 0)) || { echo "$failures check(s) failed; screenshots in $shots"; exit 1; }
  echo "passed; screenshots in $shots"
}

# wait_end [SECONDS]: waits up to SECONDS (30) for the program's end, then
# reaps it; sets status.
wait_end() {
  local waited=0 tenths=$((${1:-30} * 10))
  while kill -0 "$program" 2>/dev/null && ((waited < tenths)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$program"
  status=$?
  program=""
}

# A fresh toolkit directory.
prepare() {
  export ORVEXPATH=$work/orvex-$1
  mkdir -p "$ORVEXPATH"
  cp "$data"/*.COL "$ORVEXPATH"/
}


# "R G B" of frame pixel (x, y) in a PPM picture of the frame.
pixel() {
  pamcut -left "$2" -top "$3" -width 1 -height 1 "$1" | pnmtoplainpnm | tail -n +4 | xargs
}

# Within 4 of the expected value on every component.
same_colour() {
  local a=($1) b=($2) i
  for i in 0 1 2; do
    local d=$((a[i] - b[i]))
    ((d < -4 || d > 4)) && return 1
  done
  return 0
}

# A private Xvfb on a free display; exits 77 (skipped) when it does not start.
start_server() {
  local displayfile=$work/display
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do
    [ -s "$displayfile" ] && break
    kill -0 $server 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$displayfile" ] || { echo "Xvfb did not start: skipped"; exit 77; }
  export DISPLAY=:$(head -n 1 "$displayfile")
}

# find_window NAME ERRFILE: waits for the program's window; sets window and
# the place of its 640 x 480 frame on the screen: left, top, scale.
find_window() {
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^ORVEX$' | head -1)
  [ -n "$window" ] || { fail "$1: the window did not appear"; cat "$2"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
  ((scale > 0)) || scale=1
  left=$((X + (WIDTH - 640 * scale) / 2))
  top=$((Y + (HEIGHT - 480 * scale) / 2))
}

# The pointer to frame point (x, y).
point() { xdotool mousemove --sync $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2)); }

# shot NAME: the frame as the X server shows it, as PPM; prints its path.
shot() {
  xwd -root -silent | xwdtopnm -quiet | pamdepth -quiet 255 |
    pamcut -left "$left" -top "$top" -width $((640 * scale)) -height $((480 * scale)) |
    pamscale -quiet -reduce "$scale" >"$work/$1.ppm"
  echo "$work/$1.ppm"
}

save_png() { pnmtopng "$work/$1.ppm" >"$shots/$1.png"; }

# wait_for NAME X Y COLOUR WHAT [SECONDS]: screenshots until frame pixel
# (x, y) shows COLOUR; fails after SECONDS (10). Leaves the last in NAME.
wait_for() {
  local name=$1 x=$2 y=$3 colour=$4 what=$5 tries=$((${6:-10} * 5)) got
  for _ in $(seq "$tries"); do
    got=$(pixel "$(shot "$name")" "$x" "$y")
    same_colour "$got" "$colour" && return 0
    sleep 0.2
  done
  fail "$what: ($x, $y) is still $got, not $colour"
  return 1
}
