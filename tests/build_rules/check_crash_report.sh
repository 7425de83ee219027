#!/usr/bin/env bash
# Checks that each program given calls the crash report's installer: the
# function is linked from its static library only when something calls it.
# Usage: check_crash_report.sh NM PROGRAM.exe...
set -u
nm=$1
shift
[ $# -gt 0 ] || { echo "check_crash_report: no programs given" >&2; exit 2; }
missing=0
for program in "$@"; do
    if ! "$nm" -C "$program" | grep -q ' zova_crash::InstallCrashReport()$'; then
        echo "$(basename "$program") does not install the crash report (zova_crash::InstallCrashReport first in its main)" >&2
        missing=1
    fi
done
[ $missing -eq 0 ] && echo "all $# programs install the crash report"
exit $missing
