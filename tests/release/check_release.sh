#!/usr/bin/env bash
# Proves the Win32 release archive as a user gets it: unpacked into a fresh
# folder of a fresh Wine prefix (its own wineserver, so its own copy of the
# engine's shared words), it holds what the README lists with the digests
# SHA256SUMS.txt gives; each binary imports only system libraries and the
# package's own DLLs, and exports what the build's .def files list; the
# export lists match them too. The three binaries, copied into a host's
# folder as the README says, are hosted by the stand-in host, which lists
# the transitions and renders a frame of each, and their version resources
# read back with the release number. The README's example, compiled from the
# archive's headers and import library, runs and prints what the README says;
# a program built as Microsoft's tools build one links the archive's .lib
# files and runs.
#
# Usage: check_release.sh --archive ZIP --version V --work DIR
#          --host-file FILE... --def DEF... --check-exports SCRIPT
#          --cc CC --clang CLANG --lld-link LLD_LINK --probe PROBE.c
# The work folder is made afresh and removed when every check has passed.
set -euo pipefail

archive= version= work= check_exports= cc= clang= lld_link= probe=
host_files=() defs=()
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || { echo "check_release: $1 needs a value" >&2; exit 2; }
    case $1 in
        --archive) archive=$2 ;;
        --version) version=$2 ;;
        --work) work=$2 ;;
        --host-file) host_files+=("$2") ;;
        --def) defs+=("$2") ;;
        --check-exports) check_exports=$2 ;;
        --cc) cc=$2 ;;
        --clang) clang=$2 ;;
        --lld-link) lld_link=$2 ;;
        --probe) probe=$2 ;;
        *) echo "check_release: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done

fail() { echo "check_release: FAILED: $*" >&2; exit 1; }
step() { echo "check_release: $*"; }

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# A fresh 32-bit prefix, quiet, with its own server for this run.
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINESERVER
stop_server() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
trap stop_server EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
# Wine's services start here, with nothing of ours to inherit: a service
# holding the test's output open would keep CTest waiting.
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || fail "no Wine prefix (see $work/wineboot.log)"
drive=$WINEPREFIX/drive_c
[ -d "$drive" ] || fail "the prefix has no drive C: (see $work/wineboot.log)"
# No crash dialog (it would hold a crashed program open while a display is set).
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 ||
    fail "cannot turn Wine's crash dialog off"

# wine PROGRAM.exe LOG [ARGS]: runs it with its output in LOG; its status,
# or 70 when Wine reports a fault: under Wine 8 a program that faults after a
# second thread has run can end with status 0 (the build's own programs end
# with 3 and a line of their crash report; the example and the probe here
# have none).
run() {
    local program=$1 log=$2
    shift 2
    wine "$program" "$@" </dev/null >"$log" 2>&1
    local status=$?
    if grep -q '^wine: Unhandled' "$log"; then return 70; fi
    return $status
}

step "unpacking $(basename "$archive") into C:\\unpacked"
name=zova-fx-$version-win32
[ "$(basename "$archive")" = "$name.zip" ] || fail "the archive is named $(basename "$archive"), not $name.zip"
mkdir -p "$drive/unpacked"
unzip -q "$archive" -d "$drive/unpacked"
top=$drive/unpacked/$name
[ -d "$top" ] || fail "the archive has no folder $name"
expected="README.txt
SHA256SUMS.txt
bin/Tovel32.dll
bin/ZOVA32.dll
bin/Zerivodur.tra
examples/crossfade.c
include/tovel32.h
include/zova32.h
lib/Tovel32.def
lib/Tovel32.lib
lib/ZOVA32.def
lib/ZOVA32.lib
lib/libTovel32.dll.a
lib/libZOVA32.dll.a
licenses/GCC-runtime.txt
licenses/GPL-3.txt
licenses/README.txt
licenses/mingw-w64-runtime.txt"
listed=$(cd "$drive/unpacked" && find . -type f | sed "s|^\./$name/||" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the archive holds other files than the README lists:
$(diff <(echo "$expected") <(echo "$listed") || true)"
for section in "ZOVA32.dll" "GCC Runtime Library Exception" "MinGW-w64 runtime"; do
    grep -q "$section" "$top/README.txt" "$top/licenses/README.txt" || fail "no word of $section in the READMEs"
done
grep -q "GCC RUNTIME LIBRARY EXCEPTION" "$top/licenses/GCC-runtime.txt" || fail "GCC-runtime.txt lacks the exception"
grep -q "GNU GENERAL PUBLIC LICENSE" "$top/licenses/GPL-3.txt" || fail "GPL-3.txt is not the GPL"

step "digests"
(cd "$top" && sha256sum --quiet -c SHA256SUMS.txt) || fail "a digest of SHA256SUMS.txt does not match"
[ "$(wc -l < "$top/SHA256SUMS.txt")" -eq $(( $(wc -l <<<"$expected") - 1 )) ] || fail "SHA256SUMS.txt leaves out a file"

step "import and export tables (objdump -p)"
def_of() { for d in "${defs[@]}"; do [ "$(basename "$d" .def)" = "$1" ] && echo "$d"; done; }
bash "$check_exports" "$top/bin/Tovel32.dll" --def "$(def_of Tovel32)"
bash "$check_exports" "$top/bin/ZOVA32.dll" --def "$(def_of ZOVA32)" --allow Tovel32.dll \
     --shared Processes --shared Threads --shared Processors --shared MMX --shared CMOV --shared TSC
bash "$check_exports" "$top/bin/Zerivodur.tra" --def "$(def_of Zerivodur)" --allow ZOVA32.dll

# The export lists name each function with the decoration the build's
# .def gives it, and the data exports as DATA: read from the DLLs, they
# agree with what the DLLs were linked from.
entries() {  # the EXPORTS lines of a .def, one "name[ DATA]" each
    tr -d '\r"' < "$1" | awk '
        { sub(/;.*/, "") }
        /^[ \t]*EXPORTS[ \t]*$/ { listing = 1; next }
        /^[ \t]*LIBRARY/ { next }
        listing && NF > 0 { print $1 (($2 == "DATA") ? " DATA" : "") }
    ' | LC_ALL=C sort
}
for base in ZOVA32 Tovel32; do
    [ "$(entries "$top/lib/$base.def")" = "$(entries "$(def_of "$base")")" ] ||
        fail "lib/$base.def differs from the build's list:
$(diff <(entries "$(def_of "$base")") <(entries "$top/lib/$base.def") || true)"
done

step "the transitions, installed in C:\\Host Editor"
host=$drive/Host\ Editor
mkdir -p "$host"
cp "${host_files[@]}" "$host/"
cp "$top/bin/ZOVA32.dll" "$top/bin/Tovel32.dll" "$top/bin/Zerivodur.tra" "$host/"
for program in installed_plugin_test version_resource_test; do
    log=$work/$program.log
    run "C:\\Host Editor\\$program.exe" "$log" || fail "$program (see below)
$(cat "$log")"
    grep -q '^\[  PASSED  \] [1-9]' "$log" || fail "$program ran no test: $(cat "$log")"
    echo "  $program: $(grep '^\[  PASSED  \]' "$log")"
done

step "the README's example, built with GCC from the archive"
example=$drive/Example
mkdir -p "$example"
sed -n '/^--- crossfade\.c ---/,/^--- end of crossfade\.c ---/p' "$top/README.txt" | sed '1d;$d' | tr -d '\r' \
    > "$example/crossfade.c"
[ -s "$example/crossfade.c" ] || fail "the README holds no example"
cmp -s "$example/crossfade.c" <(tr -d '\r' < "$top/examples/crossfade.c") ||
    fail "the README's example and examples/crossfade.c differ"
# The README's command line, in the package's folder, with warnings as errors.
(cd "$top" && "$cc" "$example/crossfade.c" -Iinclude -Llib -lZOVA32 -o "$example/crossfade.exe" \
     -std=c11 -Wall -Wextra -Werror -pedantic) || fail "the example does not compile"
cp "$top/bin/ZOVA32.dll" "$top/bin/Tovel32.dll" "$example/"
run "C:\\Example\\crossfade.exe" "$work/crossfade.log" || fail "the example failed: $(cat "$work/crossfade.log")"
promised=$(tr -d '\r' < "$top/README.txt" | sed -n '/^It prints:$/,/^[0-9]/p' | sed -n 's/^  //p' | head -n1)
[ -n "$promised" ] || fail "the README does not say what the example prints"
[ "$(tr -d '\r' < "$work/crossfade.log")" = "$promised" ] ||
    fail "the example printed \"$(cat "$work/crossfade.log")\", the README says \"$promised\""

step "a program built as Microsoft's tools build one, linked with lib/ZOVA32.lib"
# No C runtime headers for that target: a stand-in <wchar.h> for tovel32.h.
mkdir -p "$work/msvc-include"
echo '#include <stddef.h>' > "$work/msvc-include/wchar.h"
"$clang" --target=i686-pc-windows-msvc -ffreestanding -std=c11 -Wall -Werror -O1 -c "$probe" \
    -I"$work/msvc-include" -I"$top/include" -o "$work/msvc_probe.obj" || fail "the probe does not compile"
"$lld_link" -nologo -machine:x86 -subsystem:console -entry:ProbeMain -nodefaultlib \
    "$work/msvc_probe.obj" "$top/lib/ZOVA32.lib" "$top/lib/Tovel32.lib" -out:"$example/msvc_probe.exe" ||
    fail "the probe does not link with the archive's .lib files"
imports=$(i686-w64-mingw32-objdump -p "$example/msvc_probe.exe" | awk '
    /DLL Name:/ { listing = 1; next }
    listing && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print $3 }
' | LC_ALL=C sort | tr '\n' ' ')
[ "$imports" = "Allocate Free Processors Render Zerivodur " ] || fail "the probe imports $imports"
if run "C:\\Example\\msvc_probe.exe" "$work/msvc_probe.log"; then :; else
    fail "the probe ended with status $? ($work/msvc_probe.log)"
fi

stop_server
trap - EXIT
rm -rf "$work"
step "all checks passed"
