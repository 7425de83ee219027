#!/usr/bin/env bash
# zova about in a prefix whose desktop was made by a program without an X
# display, which still runs: the window opens all the same, on the display
# zova has, and without one zova says so at once. A copy of the build's
# prefix with a server of its own stands for the user's prefix, so the
# suite's desktop is left alone.
# Usage: about_beside_headless.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$2
fail() { echo "about_beside_headless: FAILED: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under scripts/with-wineserver"

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
. "$(dirname "$0")/../../scripts/wine-env" "$build"
zova_copy_prefix "$WINEPREFIX" "$work/prefix"
export WINEPREFIX=$work/prefix WINEDEBUG=-all
unset WINESERVER
stop_server() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
trap stop_server EXIT
wineserver -p
wineboot </dev/null >/dev/null 2>&1
# The prefix's desktop, made with no display, and kept while the test runs.
env -u DISPLAY wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
sleep 1

# Elapsed whole seconds of a command; its status in $status.
timed() {
  local start=$SECONDS
  set +e
  "$@" >"$work/out.txt" 2>&1
  status=$?
  set -e
  elapsed=$((SECONDS - start))
}

shot=$work/about.png
# Wine's diagnostics on: its word that the desktop gave zova no driver shows
# the case was met.
WINEDEBUG=err+winediag timed wine "$build/bin/zova.exe" about "Black Zerivodur" --screenshot "$shot"
[ "$status" = 0 ] || fail "zova about exited $status: $(cat "$work/out.txt")"
grep -q "no driver could be loaded" "$work/out.txt" ||
  fail "the prefix's desktop made windows: the case was not met"
[ "$elapsed" -le 20 ] || fail "zova about took $elapsed s"
# The PNG's header: 480 x 320.
size=$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')
[ "$size" = 000001e000000140 ] || fail "the screenshot's size is $size, not 480x320"

timed env -u DISPLAY wine "$build/bin/zova.exe" about --screenshot "$work/none.png"
[ "$status" = 1 ] || fail "zova about without a display exited $status"
grep -q "DISPLAY is not set" "$work/out.txt" || fail "no reason given: $(cat "$work/out.txt")"
[ "$elapsed" -le 3 ] || fail "zova about without a display took $elapsed s to say so"
[ ! -e "$work/none.png" ] || fail "a screenshot without a display"

stop_server
trap - EXIT
rm -rf "$work"
echo "about_beside_headless: passed"
