#!/usr/bin/env bash
# Runs every benchmark of an existing build and prints one table of the
# figures: what, measured, reference, ratio, goal, met. Builds nothing.
#   bench/run-all.sh BUILD_DIR [--log DIR]
# The programs that show frames run on a private Xvfb (tests/screen/
# with_xvfb.sh); their rows are missing when no X server can be started.
# The raw output of every program is kept in the log directory (default: a
# fresh temporary one, named at the end). Takes some five minutes.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR [--log DIR]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
log=$(mktemp -d)
[ "${2:-}" = "--log" ] && [ -n "${3:-}" ] && log=$3 && mkdir -p "$log"
xvfb="$root/tests/screen/with_xvfb.sh"
rows="$log/rows.txt"
: >"$rows"

# run NAME COMMAND...: the program's output goes to the log; its rows to the table.
run() {
  local name=$1
  shift
  local program=$1
  [ "$program" = "$xvfb" ] && program=$2
  if [ ! -x "$program" ]; then
    echo "$name: $program is not built; skipped" >&2
    return
  fi
  echo "running $name..." >&2
  "$@" >"$log/$name.txt" 2>"$log/$name.err"
  grep '^ROW|' "$log/$name.txt" >>"$rows"
}

# row FIGURE MEASURED REFERENCE RATIO GOAL MET
row() { printf 'ROW|%s|%s|%s|%s|%s|%s\n' "$@" >>"$rows"; }

b=$build/bench
run redraw "$b/redraw/bench_redraw"
run dispatch "$b/dispatch/bench_dispatch"
run growth "$b/growth/bench_growth"
run lists "$b/lists/bench_lists"
run edit "$b/edit/bench_edit"
run latency "$xvfb" "$b/latency/bench_latency"

# The event loop at rest (bench/shell): idle loop against the literal polling loop.
run shell_idle "$b/shell/bench_shell_idle"
polling=1
if [ -s "$log/shell_idle.txt" ]; then
  awk '
    /^literal polling loop:/ { polling = $4 + 0 }
    /^idle loop:/ { idle = $3 + 0 }
    /^alarms fired:/ { fired = $3 + 0; late = $5 + 0; target = $NF + 0 }
    END {
      printf("ROW|idle loop of the shell, 3 s (share of one core)|%.2f%%|literal polling loop: %.2f%%|%.3g|<= 2%%|%s\n",
        idle, polling, (polling > 0 ? idle / polling : 0), (idle <= 2 ? "yes" : "NO"))
      printf("ROW|alarm precision while idle (%d alarms)|%.1f hundredths late|due time|-|<= %d hundredths|%s\n",
        fired, late, target, (late <= target ? "yes" : "NO"))
    }' "$log/shell_idle.txt" >>"$rows"
  polling=$(awk '/^literal polling loop:/ { print $4 / 100 }' "$log/shell_idle.txt")
fi
run process "$xvfb" "$b/startup/bench_process" "$build/demo/orvexdemo" "$b/startup/bench_bare_window" \
  "$b/startup/libbench_first_frame_probe.so" "$polling"

# Showing frames in the SDL window (bench/screen): the window path against
# fill + convert + copy, and SDL's texture path against the window path.
run show "$xvfb" "$b/screen/bench_show"
if [ -s "$log/show.txt" ]; then
  awk '
    { gsub(/[()]/, " ") }
    /whole frame changed/ { wt = $4; wc = $5; tt = $6; tc = $7 }
    /one pixel changed/ { pt = $4; pc = $5; qt = $6; qc = $7 }
    /fill \+ convert \+ copy/ { ref = $7 }
    # A figure too small for its printed digits is kept, with its ratio
    # shown as "-": a row is dropped only when its program printed nothing.
    function put(figure, measured, reference, subject, base, goal, met) {
      ratio = base > 0 ? sprintf("%.3g", subject / base) : "-"
      printf "ROW|%s|%s ms|%s ms|%s|%s|%s\n", figure, measured, reference, ratio, goal, met ? "yes" : "NO"
    }
    END {
      if (wt == "") exit
      put("show a changed 1024x768x256 frame in the window: time", wt, "fill + convert + copy: " ref, wt, ref, "<= 2", wt <= 2 * ref)
      put("show a changed frame: CPU", wc, "fill + convert + copy: " ref, wc, ref, "<= 2", wc <= 2 * ref)
      put("SDL texture path against the window, whole frame: time", tt, "window: " wt, tt, wt, ">= 8", tt >= 8 * wt)
      put("SDL texture path against the window, whole frame: CPU", tc, "window: " wc, tc, wc, ">= 8", tc >= 8 * wc)
      put("SDL texture path against the window, one pixel: time", qt, "window: " pt, qt, pt, ">= 8", qt >= 8 * pt)
      put("SDL texture path against the window, one pixel: CPU", qc, "window: " pc, qc, pc, ">= 8", qc >= 8 * pc)
    }' "$log/show.txt" >>"$rows"
fi

# The toolkit beside FLTK 1.3 on the same X server (bench/peers; built only
# where FLTK is installed).
run peers "$xvfb" "$b/peers/bench_peer_probe" "$b/peers/bench_orvex_peer" "$b/peers/bench_fltk_peer"

# Drawing primitives and text of the graphics layer (bench/gr, bench/screen).
run gr "$b/gr/bench_gr"
awk '/ x .*\(goal <= / {
  goal = $0; sub(/.*\(goal <= /, "", goal); sub(/\).*/, "", goal)
  printf "ROW|graphics layer %s|%s x|%s|%s|<= %s|%s\n", $1, $2, $4, $2, goal, ($2 + 0 <= goal + 0) ? "yes" : "NO"
}' "$log/gr.txt" >>"$rows" 2>/dev/null
run text "$b/screen/bench_text"
awk '/^draw_string/ { printf "ROW|graphics layer %s (30 characters)|%s x|%s of its box|%s|report|report\n", $1, $2, $4, $2 }' \
  "$log/text.txt" >>"$rows" 2>/dev/null

echo "| figure | measured | reference | ratio | goal | met? |"
echo "|---|---|---|---|---|---|"
awk -F'|' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $6, $7 }' "$rows"
echo "raw output in $log" >&2
