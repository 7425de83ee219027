#!/usr/bin/env bash
# make install-frei0r, install-mlt, uninstall-frei0r and uninstall-mlt in
# every order, into a scratch home and DESTDIR: after each step the Kdenlive
# descriptors (the six zova_*.xml, which serve both forms) are in place
# exactly while the plug-ins or the module are installed, and no file of an
# earlier version (frei0r_*.xml, zova.*.xml, which Kdenlive would list a
# second time) is left; under sudo the module's go to the invoking user's
# folder, not root's.
# Usage: tests/install/descriptors_order_test.sh ROOT FREI0R_BUILD
set -euo pipefail
root=${1:?usage: descriptors_order_test.sh ROOT FREI0R_BUILD}
build=${2:?usage: descriptors_order_test.sh ROOT FREI0R_BUILD}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

folders() {  # where the descriptors may go: the user's, and the system's for root
    echo "$tmp/home/.local/share/kdenlive/transitions"
    echo "$tmp/dest/usr/share/kdenlive/transitions"
}
run() {
    env -u SUDO_USER -u XDG_DATA_HOME HOME="$tmp/home" \
        make -s -C "$root" -o frei0r FREI0R_BUILD="$build" DESTDIR="$tmp/dest" "$1" >"$tmp/log" 2>&1 ||
        { fail "make $1: $(cat "$tmp/log")"; return; }
}
module=$tmp/dest$(pkg-config --variable=moduledir mlt-framework-7)/libmltzova.so
plugin=$tmp/home/.frei0r-1/lib/zerivodur.so
check() {  # after STEP
    local installed=0 count=0 f
    [ -e "$module" ] || [ -e "$plugin" ] && installed=1
    for f in $(folders); do
        count=$((count + $(find "$f" -name 'zova_*.xml' 2>/dev/null | wc -l)))
        if [ -n "$(find "$f" \( -name 'frei0r_*.xml' -o -name 'zova.*.xml' \) 2>/dev/null)" ]; then
            fail "after $1: a descriptor of an earlier version is left in $f"
        fi
    done
    if [ "$installed" = 1 ] && [ "$count" -lt 6 ]; then fail "after $1: $count descriptors while installed"; fi
    if [ "$installed" = 0 ] && [ "$count" -ne 0 ]; then fail "after $1: $count descriptors left, nothing installed"; fi
    grep -q 'Kdenlive descriptor' "$tmp/log" || [[ $1 != install-* ]] || fail "after $1: no word of where the descriptors went"
}

for installs in "install-frei0r install-mlt" "install-mlt install-frei0r"; do
    for removals in "uninstall-frei0r uninstall-mlt" "uninstall-mlt uninstall-frei0r"; do
        rm -rf "$tmp/home" "$tmp/dest"
        # The files an earlier version installed, for the first install to replace.
        for f in $(folders); do
            mkdir -p "$f"
            touch "$f/frei0r_zerivodur.xml" "$f/zova.zerivodur.xml"
        done
        for step in $installs $removals; do
            run "$step"
            check "$installs, $step"
        done
    done
done

# Under sudo, the module's descriptors go to the invoking user's folder.
if [ "$(id -u)" -eq 0 ] && getent passwd nobody >/dev/null; then
    expected="$(getent passwd nobody | cut -d: -f6)/.local/share/kdenlive/transitions"
    got=$(SUDO_USER=nobody "$root/scripts/kdenlive-descriptors" folder)
    [ "$got" = "$expected" ] || fail "under sudo by nobody: $got, not $expected"
    got=$(env -u SUDO_USER DESTDIR=/x "$root/scripts/kdenlive-descriptors" folder)
    [ "$got" = /x/usr/share/kdenlive/transitions ] || fail "as root: $got"
fi
[ "$failures" -eq 0 ] && echo "every order keeps one set of descriptors"
exit $((failures > 0))
