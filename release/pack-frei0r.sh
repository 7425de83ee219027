#!/usr/bin/env bash
# Packs the frei0r plug-ins of a native build: zova-fx-VERSION-frei0r-
# linux-x86_64.tar.gz with the six plug-ins, their README and SHA256SUMS.txt.
# scripts/dist runs it when `make frei0r` has made them.
# Usage: pack-frei0r.sh --version V --out TAR_GZ --plugins DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
plugins=(zerivodur black_zerivodur white_zerivodur color_zerivodur difference_zerivodur maximum_zerivodur)

version= out= dir=
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || { echo "pack-frei0r: $1 needs a value" >&2; exit 2; }
    case $1 in
        --version) version=$2 ;;
        --out) out=$2 ;;
        --plugins) dir=$2 ;;
        *) echo "pack-frei0r: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
for need in version out dir; do
    [ -n "${!need}" ] || { echo "pack-frei0r: --$need is missing" >&2; exit 2; }
done
for p in "${plugins[@]}"; do
    [ -f "$dir/$p.so" ] || { echo "pack-frei0r: $dir has no $p.so" >&2; exit 1; }
    readelf -h "$dir/$p.so" | grep -q 'Machine: *Advanced Micro Devices X86-64' ||
        { echo "pack-frei0r: $dir/$p.so is not an x86-64 shared object" >&2; exit 1; }
done

mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
name=$(basename "$out" .tar.gz)
work=$out.staging
rm -rf "$work" "$out"
top=$work/$name
mkdir -p "$top"
for p in "${plugins[@]}"; do cp "$dir/$p.so" "$top/"; done
sed "s/@VERSION@/$version/g" "$here/README-frei0r.txt" > "$top/README.txt"
(cd "$top" && find . -type f ! -name SHA256SUMS.txt | sed 's|^\./||' | LC_ALL=C sort |
    xargs -d '\n' sha256sum > SHA256SUMS.txt)
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -czf "$out" "$name"
rm -rf "$work"
echo "pack-frei0r: $out"
