#!/usr/bin/env bash
# make install-ofx and make uninstall-ofx into a folder of the test's own
# (OFX_DIR), beside another vendor's bundle: the install gives exactly the
# bundle's two files, which the test host then loads from that folder as a
# host's OFX_PLUGIN_PATH; the uninstall removes exactly those and the
# bundle's folders, and leaves the other bundle and the folder itself.
# Usage: install_test.sh ROOT FREI0R_BUILD HOST_TEST
set -euo pipefail
root=$1 build=$2 host=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/other.ofx.bundle/Contents/Linux-x86-64"
echo other > "$dir/other.ofx.bundle/Contents/Linux-x86-64/other.ofx"
fail() { echo "install_test: $*" >&2; exit 1; }

make --no-print-directory -s -C "$root" install-ofx OFX_DIR="$dir" FREI0R_BUILD="$build" >/dev/null
expected="other.ofx.bundle/Contents/Linux-x86-64/other.ofx
zova.ofx.bundle/Contents/Info.plist
zova.ofx.bundle/Contents/Linux-x86-64/zova.ofx"
got=$(cd "$dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$got" = "$expected" ] || fail "installed files: $got"
cmp "$build/ofx/zova.ofx.bundle/Contents/Linux-x86-64/zova.ofx" \
    "$dir/zova.ofx.bundle/Contents/Linux-x86-64/zova.ofx" || fail "the installed binary is not the build's"

# The installed bundle is a host's plug-in (the other one has no symbols, so
# the host reads only ours: it is alone in a second folder).
mkdir "$dir/only" && mv "$dir/zova.ofx.bundle" "$dir/only/"
OFX_PLUGIN_PATH="$dir/only" "$host" describe || fail "the installed bundle does not load"
mv "$dir/only/zova.ofx.bundle" "$dir/" && rmdir "$dir/only"

make --no-print-directory -s -C "$root" uninstall-ofx OFX_DIR="$dir" >/dev/null
got=$(cd "$dir" && find . | sed 's|^\./||' | LC_ALL=C sort)
expected=".
other.ofx.bundle
other.ofx.bundle/Contents
other.ofx.bundle/Contents/Linux-x86-64
other.ofx.bundle/Contents/Linux-x86-64/other.ofx"
[ "$got" = "$expected" ] || fail "left after uninstall: $got"
echo "install_test: passed"
