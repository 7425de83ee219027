#!/usr/bin/env bash
# Runs COMMAND and passes when it ends with status 0 having printed exactly
# EXPECTED (one line) on its standard output.
# Usage: expect_output.sh EXPECTED COMMAND [ARGS...]
set -u
expected=$1
shift
output=$("$@")
status=$?
[ $status -eq 0 ] || { echo "expect_output: $* ended with status $status"; exit 1; }
[ "$output" = "$expected" ] || { echo "expect_output: $* printed \"$output\", not \"$expected\""; exit 1; }
echo "$output"
