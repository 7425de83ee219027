#!/usr/bin/env bash
# Checks, under scripts/with-wineserver, that no process of the session's
# desktop holds a program's output: Wine's desktop manager
# (explorer.exe /desktop) inherits the standard error of the program it was
# started for, and CTest counts a test as running until its pipe closes.
# A program that needs the desktop window, its output on a pipe, must end
# at once, and every manager of the prefix must have its output elsewhere.
# Usage: check_desktop.sh BUILD_DIR
set -u
. "$(dirname "$0")/../../scripts/wine-env" "$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "no display: no desktop to check"
  exit 0
fi
# Another program keeps the desktop in use meanwhile, as the window tests do
# in a full run: a manager started now would stay.
holder=$(mktemp -d)
mkfifo "$holder/pipe"
wine find.exe "keeps the desktop in use" <"$holder/pipe" >/dev/null 2>&1 &
sleep 30 >"$holder/pipe" 2>/dev/null </dev/null &
writer=$!
trap 'kill $writer 2>/dev/null; rm -rf "$holder"' EXIT
start=$(date +%s)
# The pipe's reader ends when every writer has gone: the program, and any
# process started with its output.
timeout 15 bash -c 'wine rundll32.exe user32.dll,GetDesktopWindow </dev/null 2>&1 | cat >/dev/null'
took=$(( $(date +%s) - start ))
if [ "$took" -ge 10 ]; then
  echo "a program that made the desktop window held its output pipe for $took s:" \
       "something it started inherited it (the session does not start the desktop?)"
  exit 1
fi
status=0
for pid in $(pgrep -f 'explorer\.exe'); do
  tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
  for fd in 1 2; do
    target=$(readlink "/proc/$pid/fd/$fd" 2>/dev/null) || continue
    case $target in
      pipe:*|socket:*)
        echo "the desktop's manager (process $pid) holds a $target as its fd $fd"
        status=1 ;;
    esac
  done
done
[ $status -ne 0 ] || echo "the desktop's manager holds no program's output (the window came in $took s)"
exit $status
