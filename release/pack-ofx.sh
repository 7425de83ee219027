#!/usr/bin/env bash
# Packs the OpenFX bundle: zova-fx-VERSION-openfx.zip with
# zova.ofx.bundle/Contents/{Info.plist, Linux-x86-64/zova.ofx,
# Win64/zova.ofx}, its README and SHA256SUMS.txt. scripts/dist runs it with
# the bundles of the native build (make frei0r) and of the 64-bit Windows
# build (make win64).
# Usage: pack-ofx.sh --version V --out ZIP --linux BUNDLE --win64 BUNDLE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version= out= linux= win64=
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || { echo "pack-ofx: $1 needs a value" >&2; exit 2; }
    case $1 in
        --version) version=$2 ;;
        --out) out=$2 ;;
        --linux) linux=$2 ;;
        --win64) win64=$2 ;;
        *) echo "pack-ofx: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
for need in version out linux win64; do
    [ -n "${!need}" ] || { echo "pack-ofx: --$need is missing" >&2; exit 2; }
done
so=$linux/Contents/Linux-x86-64/zova.ofx
dll=$win64/Contents/Win64/zova.ofx
[ -f "$linux/Contents/Info.plist" ] || { echo "pack-ofx: $linux has no Contents/Info.plist" >&2; exit 1; }
readelf -h "$so" 2>/dev/null | grep -q 'Machine: *Advanced Micro Devices X86-64' ||
    { echo "pack-ofx: $so is not an x86-64 shared object" >&2; exit 1; }
objdump -f "$dll" 2>/dev/null | grep -q 'file format pei-x86-64' ||
    { echo "pack-ofx: $dll is not a 64-bit Windows DLL" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
name=$(basename "$out" .zip)
work=$out.staging
rm -rf "$work" "$out"
top=$work/$name
contents=$top/zova.ofx.bundle/Contents
mkdir -p "$contents/Linux-x86-64" "$contents/Win64"
cp "$linux/Contents/Info.plist" "$contents/"
cp "$so" "$contents/Linux-x86-64/"
cp "$dll" "$contents/Win64/"
sed "s/@VERSION@/$version/g" "$here/README-ofx.txt" > "$top/README.txt"
(cd "$top" && find . -type f ! -name SHA256SUMS.txt | sed 's|^\./||' | LC_ALL=C sort |
    xargs -d '\n' sha256sum > SHA256SUMS.txt)
# The same bytes for the same files: names in order, one date.
find "$work" -exec touch -h -d '2000-01-01 00:00:00 UTC' {} +
(cd "$work" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D "$out" -@)
rm -rf "$work"
echo "pack-ofx: $out"
