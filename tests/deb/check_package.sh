#!/usr/bin/env bash
# The Debian package as a user gets it: its control fields, its file list,
# then its contents unpacked (dpkg-deb -x) into a scratch root and loaded by
# MLT from there (MLT_REPOSITORY and MLT_DATA: folders of links to the
# system's modules and data plus the unpacked module's, as MLT takes one
# folder of each; FREI0R_PATH: the unpacked frei0r folder). melt must list
# the six zova.* transitions with their metadata, and two pictures mixed
# over five frames through each transition, the module's and the frei0r
# plug-in's, must give the first picture at progress 0, the second at 1,
# frames unlike either between, and the very bytes the build's own module
# and plug-ins give (which the host tests check against the reference).
# The OpenFX bundle goes whole into /usr/OFX/Plugins, and the project's
# OpenFX test host must load and describe its six plug-ins from the
# unpacked folder as a host's OFX_PLUGIN_PATH.
# Usage: check_package.sh SOURCE_DIR DEB_DIR ZOVA_MLT_RENDER BUILD_MLT_DIR BUILD_FREI0R_DIR OFX_HOST_TEST
set -euo pipefail
usage="usage: check_package.sh SOURCE_DIR DEB_DIR ZOVA_MLT_RENDER BUILD_MLT_DIR BUILD_FREI0R_DIR OFX_HOST_TEST"
source_dir=${1:?$usage}
deb_dir=${2:?$usage}
render=${3:?$usage}
build_mlt=${4:?$usage}
build_frei0r=${5:?$usage}
ofx_host_test=${6:?$usage}

fail() { echo "check_package: $*" >&2; exit 1; }

version=$(sed -n 's/^project(ZOVAFX VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb=$deb_dir/zova-fx_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb: make deb builds it (make test does)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Control fields: the project's version, dpkg-shlibdeps' dependencies.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zova-fx ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the project $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
named=$(echo "$depends" | tr ',' '\n' | awk '{ print $1 }')
for library in libc6 libstdc++6 libmlt7; do
    echo "$named" | grep -qx "$library" || fail "Depends ($depends) names no $library, which the module links"
done

# --- File list: exactly these files (folders aside), with these modes.
mlt_modules=$(pkg-config --variable=moduledir mlt-framework-7)
mlt_data=$(pkg-config --variable=mltdatadir mlt-framework-7)
[ -n "$mlt_modules" ] && [ -n "$mlt_data" ] || fail "pkg-config knows no mlt-framework-7"
{
    # Debian's frei0r-plugins keeps its plug-ins in /usr/lib/frei0r-1.
    for plugin in zerivodur black_zerivodur white_zerivodur color_zerivodur \
        difference_zerivodur maximum_zerivodur; do
        echo "-rw-r--r-- /usr/lib/frei0r-1/$plugin.so"
    done
    echo "-rw-r--r-- $mlt_modules/libmltzova.so"
    for file in "$source_dir"/mlt/data/*.yml; do echo "-rw-r--r-- $mlt_data/zova/${file##*/}"; done
    for file in "$source_dir"/kdenlive/transitions/*.xml; do
        echo "-rw-r--r-- /usr/share/kdenlive/transitions/${file##*/}"
    done
    echo "-rw-r--r-- /usr/OFX/Plugins/zova.ofx.bundle/Contents/Info.plist"
    echo "-rwxr-xr-x /usr/OFX/Plugins/zova.ofx.bundle/Contents/Linux-x86-64/zova.ofx"
    echo "-rw-r--r-- /usr/share/lintian/overrides/zova-fx"
    echo "-rw-r--r-- /usr/share/doc/zova-fx/changelog.gz"
    echo "-rw-r--r-- /usr/share/doc/zova-fx/copyright"
} | sort > "$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { path = $6; sub(/^\./, "", path); print $1, path }' | sort > "$work/listed"
diff -u "$work/expected" "$work/listed" > "$work/list.diff" ||
    fail "the package's files differ from what it should hold (- missing, + unexpected):
$(cat "$work/list.diff")"
dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qvx root/root && fail "a file not owned by root/root"

# --- Unpacked, loaded by MLT.
root=$work/root
dpkg-deb -x "$deb" "$root"
repository=$work/repository
data=$work/data
mkdir -p "$repository" "$data"
for entry in "$mlt_modules"/*; do [ "${entry##*/}" = libmltzova.so ] || ln -s "$entry" "$repository/"; done
for entry in "$mlt_data"/*; do [ "${entry##*/}" = zova ] || ln -s "$entry" "$data/"; done
ln -s "$root$mlt_modules/libmltzova.so" "$repository/"
ln -s "$root$mlt_data/zova" "$data/"
# The OpenFX bundle: the project's host loads it from the unpacked folder.
OFX_PLUGIN_PATH=$root/usr/OFX/Plugins "$ofx_host_test" describe > "$work/ofx.txt" 2>&1 ||
    fail "the OpenFX test host cannot describe the package's bundle:
$(cat "$work/ofx.txt")"
unpacked() { MLT_REPOSITORY=$repository MLT_DATA=$data FREI0R_PATH=$root/usr/lib/frei0r-1 "$@"; }
built() { MLT_REPOSITORY=$build_mlt/repository MLT_DATA=$build_mlt/data FREI0R_PATH=$build_frei0r "$@"; }

services=(zova.zerivodur zova.black_zerivodur zova.white_zerivodur zova.color_zerivodur
          zova.difference_zerivodur zova.maximum_zerivodur)
unpacked melt -query transitions < /dev/null > "$work/query.txt" 2>&1 || fail "melt -query failed: $(cat "$work/query.txt")"
for service in "${services[@]}"; do
    grep -qx "  - $service" "$work/query.txt" || fail "melt lists no $service from the package:
$(cat "$work/query.txt")"
done
# The metadata comes from the package's data folder.
unpacked melt -query transition=zova.color_zerivodur < /dev/null > "$work/metadata.txt" 2>&1 || true
grep -q "identifier: colour" "$work/metadata.txt" ||
    fail "melt shows no metadata of zova.color_zerivodur from the package:
$(cat "$work/metadata.txt")"

# Two pictures of 97x64 (an odd width: the odd last pixel is mixed too), with
# alpha, and a square-pixel profile of their size.
width=97 height=64
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=${width}x$height" -frames:v 1 \
    -pix_fmt rgba "$work/a.png"
ffmpeg -nostdin -loglevel error -f lavfi -i "mandelbrot=size=${width}x$height" -frames:v 1 \
    -vf "format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='128+X'" "$work/b.png"
cat > "$work/profile" <<EOF
description=zova-fx package test
frame_rate_num=25
frame_rate_den=1
width=$width
height=$height
progressive=1
sample_aspect_num=1
sample_aspect_den=1
display_aspect_num=$width
display_aspect_den=$height
colorspace=709
EOF
frame=$((width * height * 4))
raw() {  # raw() OUT ARGS...: RGBA frames of what ARGS describe
    local out=$1
    shift
    "$render" -profile "$work/profile" "$out" "$@" -- f=rawvideo vcodec=rawvideo pix_fmt=rgba \
        mlt_image_format=rgba < /dev/null > "$out.log" 2>&1 || fail "rendering $* failed: $(cat "$out.log")"
}
part() { tail -c +$(($2 * frame + 1)) "$1" | head -c "$frame"; }  # frame N of a file

raw "$work/a.raw" "$work/a.png" out=0
raw "$work/b.raw" "$work/b.png" out=0
[ "$(stat -c %s "$work/a.raw")" -eq "$frame" ] || fail "the first picture alone gave $(stat -c %s "$work/a.raw") bytes"
for service in "${services[@]}" "${services[@]/#zova./frei0r.}"; do
    mix=("$work/a.png" out=4 "$work/b.png" out=4 -mix 5 -mixer "$service" "progress=0=0;4=1")
    unpacked raw "$work/package.raw" "${mix[@]}"
    built raw "$work/build.raw" "${mix[@]}"
    [ "$(stat -c %s "$work/package.raw")" -eq $((5 * frame)) ] ||
        fail "$service: the mix gave $(stat -c %s "$work/package.raw") bytes, not five frames"
    cmp -s <(part "$work/package.raw" 0) "$work/a.raw" || fail "$service: the mix at 0 is not the first picture"
    cmp -s <(part "$work/package.raw" 4) "$work/b.raw" || fail "$service: the mix at 1 is not the second picture"
    for n in 1 2 3; do
        if cmp -s <(part "$work/package.raw" $n) "$work/a.raw" || cmp -s <(part "$work/package.raw" $n) "$work/b.raw"; then
            fail "$service: frame $n of the mix is one of the pictures: the package's $service did not mix"
        fi
    done
    cmp -s "$work/package.raw" "$work/build.raw" ||
        fail "$service: the package's frames differ from the build's: $(cmp "$work/package.raw" "$work/build.raw" | head -1)"
done
echo "check_package: $deb holds what it should; melt loads its six zova.* and frei0r.* transitions and they mix as the build's"
