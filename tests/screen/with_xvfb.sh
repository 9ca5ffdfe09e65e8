#!/usr/bin/env bash
# Runs a command on a private Xvfb server (1024x768, 24 bits) and stops the
# server afterwards. Exit status 77 (skipped) when no server can be started.
# XVFB_OPTIONS: more options for the server (e.g. "-extension MIT-SHM").
set -u
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp ${XVFB_OPTIONS:-} 3>"$displayfile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 $server 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$displayfile")
if [ -z "$display" ]; then
  echo "Xvfb did not start: skipped"
  exit 77
fi
DISPLAY=:$display "$@"
