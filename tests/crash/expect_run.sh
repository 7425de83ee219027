#!/usr/bin/env bash
# Runs a command as CTest runs a test and checks how it ends: within a time
# limit (a crash dialog waiting would pass it), with the status expected,
# and with a line of its output (stdout and stderr) matching a pattern.
# --status N,signal: N, or the death of Wine's loader by a signal (status
# 129 to 159) once the line is out. Status 0 passes only where 0 (or any)
# is what is expected.
# Usage: expect_run.sh --status N|N,signal|any --line ERE --within SECONDS -- COMMAND...
set -u
status= line= within=
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    [ $# -ge 2 ] || { echo "expect_run: $1 needs a value" >&2; exit 2; }
    case $1 in
        --status) status=$2 ;;
        --line) line=$2 ;;
        --within) within=$2 ;;
        *) echo "expect_run: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
shift
[ -n "$status" ] && [ -n "$line" ] && [ -n "$within" ] && [ $# -gt 0 ] || { echo "expect_run: see its usage" >&2; exit 2; }

command="$*"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
timeout --kill-after=5 "$within" "$@" </dev/null >"$log" 2>&1
got=$?
# Text-mode output of a Win32 program ends its lines in CR LF.
sed -i 's/\r$//' "$log"
fail() {
    echo "expect_run: FAILED: $*" >&2
    echo "--- output of $command" >&2
    cat "$log" >&2
    exit 1
}
[ $got -ne 124 ] && [ $got -ne 137 ] || fail "it did not end within $within s (a crash dialog waiting?)"
grep -Eq -- "$line" "$log" || fail "no line of its output matches: $line (status $got)"
case $status in
    any) ;;
    *,signal)
        [ $got -eq "${status%,signal}" ] || { [ $got -gt 128 ] && [ $got -lt 160 ]; } ||
            fail "it ended with status $got, not ${status%,signal} nor a signal's" ;;
    *) [ $got -eq "$status" ] || fail "it ended with status $got, not $status" ;;
esac
echo "expect_run: ended with status $got, as expected, and printed:"
grep -E -- "$line" "$log"
