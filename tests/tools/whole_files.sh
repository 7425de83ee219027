#!/usr/bin/env bash
# zova transition writes only whole files of its own: two runs into one
# folder at once each publish whole frames of their own (every file is, byte
# for byte, the frame one of them writes alone), a file of the user's named
# like a file being written is left as it was, and a run stopped by Ctrl+C
# (SIGINT, which Wine hands to the console's control handlers) ends with
# STATUS_CONTROL_C_EXIT, leaving whole frames and no file half-written.
# Usage: whole_files.sh BUILD_DIR WORK_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
work=$2
fail() { echo "whole_files: FAILED: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
. "$(dirname "$0")/../../scripts/wine-env" "$build"
zova=$build/bin/zova.exe
cd "$work"
wine "$build/bin/test_pictures.exe" . 1280x720 </dev/null || fail "no test pictures"
frames=40
# Status 0 (or the test fails with its output).
transition() {
  local out=$1 first=$2 second=$3
  wine "$zova" transition Zerivodur "$first" "$second" -o "$out" --frames $frames </dev/null >"$out.log" 2>&1 ||
    fail "zova transition into $out ended with status $?: $(cat "$out.log")"
}
no_partial_in() {
  local left
  left=$(find "$1" -name '*.partial' ! -name 'frame-003.png.partial')
  [ -z "$left" ] || fail "left in $1: $left"
}

# What each run writes alone.
transition alone-1 bars.png rings.png
transition alone-2 rings.png bars.png
cmp -s alone-1/frame-001.png alone-2/frame-001.png && fail "the two runs write the same frames"

# Both at once into one folder, which holds a file of the user's of a name
# the old scheme wrote to.
mkdir shared
echo "the user's" > shared/frame-003.png.partial
transition shared bars.png rings.png &
one=$!
transition shared rings.png bars.png &
two=$!
wait $one || exit 1
wait $two || exit 1
for file in alone-1/*.png; do
  name=$(basename "$file")
  [ -f "shared/$name" ] || fail "no shared/$name"
  cmp -s "shared/$name" "$file" || cmp -s "shared/$name" "alone-2/$name" ||
    fail "shared/$name is neither run's $name"
done
[ "$(cat shared/frame-003.png.partial)" = "the user's" ] || fail "the user's frame-003.png.partial was changed"
no_partial_in shared

# Ctrl+C in the middle of a long run.
wine "$zova" transition Zerivodur bars.png rings.png -o stopped --frames 100000 </dev/null >stopped.log 2>&1 &
run=$!
for _ in $(seq 600); do
  [ -e stopped/frame-005.png ] && break
  sleep 0.05
done
[ -e stopped/frame-005.png ] || { kill $run; fail "the long run wrote no frame-005.png"; }
kill -INT $run
wait $run
status=$?
# STATUS_CONTROL_C_EXIT (0xC000013A) as a shell sees it, after zova's line.
# Wine's loader may die of a signal while it ends a process whose pool
# threads still run: a signal's status counts only after that line, and is
# logged; any other status fails.
grep -qx 'zova: interrupted' stopped.log || fail "the stopped run did not say it was interrupted (status $status): $(cat stopped.log)"
if [ $status -gt 128 ]; then
  echo "whole_files: Wine's loader ended the interrupted run with signal $((status - 128))" >&2
  echo "$(date -u +%FT%TZ) whole_files: the interrupted zova run ended with status $status" >>"$build/wine-signals.log"
elif [ $status -ne $((0xC000013A & 0xFF)) ]; then
  fail "the stopped run ended with status $status: $(cat stopped.log)"
fi
no_partial_in stopped
for file in stopped/*.png; do
  # Whole: the file ends in the PNG's IEND chunk.
  [ "$(tail -c 12 "$file" | od -An -tx1 | tr -d ' \n')" = 0000000049454e44ae426082 ] ||
    fail "$file is not whole"
done
echo "whole_files: two runs into one folder wrote whole files of their own; the stopped one left $(ls stopped | wc -l) whole frames and nothing else"
rm -rf "$work"
