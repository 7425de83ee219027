#!/usr/bin/env bash
# Packs the Win32 release: zova-fx-VERSION-win32.zip with the three
# binaries, the public headers, the GCC import libraries, the export lists
# for Microsoft's lib (made from each DLL's own export table by gendef), the
# README with its example, the licences of the runtime linked into the
# binaries (Debian's copyright files of the toolchain packages that hold
# them) and SHA256SUMS.txt. The build runs it (release/CMakeLists.txt).
#
# Usage: pack-win32.sh --version V --out ZIP --cc CC --cxx CXX --dlltool LLVM_DLLTOOL
#                      --binary FILE... --import-lib FILE... --header FILE...
# Tools: gendef, LLVM's dlltool, zip, sha256sum, dpkg-query.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version= out= cc= cxx= dlltool=
binaries=() import_libs=() headers=()
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || { echo "pack-win32: $1 needs a value" >&2; exit 2; }
    case $1 in
        --version) version=$2 ;;
        --out) out=$2 ;;
        --cc) cc=$2 ;;
        --cxx) cxx=$2 ;;
        --dlltool) dlltool=$2 ;;
        --binary) binaries+=("$2") ;;
        --import-lib) import_libs+=("$2") ;;
        --header) headers+=("$2") ;;
        *) echo "pack-win32: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
for need in version out cc cxx dlltool; do
    [ -n "${!need}" ] || { echo "pack-win32: --$need is missing" >&2; exit 2; }
done

mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
name=$(basename "$out" .zip)
work=$out.staging
rm -rf "$work" "$out"
top=$work/$name
mkdir -p "$top"/{bin,include,lib,examples,licenses}

# Windows users read the texts in Notepad and friends: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }

cp "${binaries[@]}" "$top/bin/"
cp "${headers[@]}" "$top/include/"
cp "${import_libs[@]}" "$top/lib/"

# The export lists, from the export tables: gendef finds each stdcall
# function's argument bytes (Render@8) in its code and marks data exports.
# From each list, an import library for Microsoft's linker: symbols with the
# decoration (_Render@8) that import the plain names (-k).
for dll in "$top"/bin/*.dll; do
    base=$(basename "$dll" .dll)
    listing=$(cd "$work" && gendef - "$dll" 2>/dev/null)
    grep -q '^EXPORTS' <<<"$listing" || { echo "pack-win32: gendef read no exports from $dll" >&2; exit 1; }
    {
        echo "; $base.dll $version exports, functions with their __stdcall decoration"
        grep -v '^;' <<<"$listing"
    } > "$work/$base.def"
    "$dlltool" -m i386 -k -d "$work/$base.def" -D "$base.dll" -l "$top/lib/$base.lib"
    crlf "$work/$base.def" "$top/lib/$base.def"
    rm "$work/$base.def"
done

crlf "$here/crossfade.c" "$top/examples/crossfade.c"
awk -v version="$version" -v example="$here/crossfade.c" '
    { gsub(/@VERSION@/, version) }
    /^@EXAMPLE@$/ {
        print "--- crossfade.c ---------------------------------------------------------"
        while ((getline line < example) > 0) print line
        print "--- end of crossfade.c --------------------------------------------------"
        next
    }
    { print }
' "$here/README-win32.txt" > "$work/README.txt"
crlf "$work/README.txt" "$top/README.txt"
rm "$work/README.txt"

# The licences: the Debian package of each runtime library the compilers
# link into the binaries, and that package's copyright file. libgcc and
# libstdc++ come from two packages of one GCC with one copyright file; the
# GCC runtime's file names the GPL version 3, which Debian keeps apart.
package_of() { dpkg-query -S "$(readlink -f "$1")" | head -n1 | cut -d: -f1; }
copyright_of() {
    local file=/usr/share/doc/$1/copyright
    [ -f "$file" ] || { echo "pack-win32: $1 has no $file" >&2; exit 1; }
    readlink -f "$file"
}
gcc_package=$(package_of "$("$cc" -print-libgcc-file-name)")
cxx_package=$(package_of "$("$cxx" -print-file-name=libstdc++.a)")
crt_package=$(package_of "$("$cc" -print-file-name=libmingw32.a)")
gcc_copyright=$(copyright_of "$gcc_package")
if [ "$(copyright_of "$cxx_package")" != "$gcc_copyright" ]; then
    echo "pack-win32: libstdc++ ($cxx_package) and libgcc ($gcc_package) have different copyright files" >&2
    exit 1
fi
crlf "$gcc_copyright" "$top/licenses/GCC-runtime.txt"
crlf /usr/share/common-licenses/GPL-3 "$top/licenses/GPL-3.txt"
crlf "$(copyright_of "$crt_package")" "$top/licenses/mingw-w64-runtime.txt"
package_version() { dpkg-query -W -f='${Version}' "$1"; }
cat > "$work/licenses.txt" <<EOF2
The compiler runtime built into ZOVA32.dll, Tovel32.dll and Zerivodur.tra,
and the licences it comes under. Each file is the copyright file of the
Debian package from which those libraries were linked.

GCC-runtime.txt
    libgcc and libstdc++, from $gcc_package and $cxx_package
    $(package_version "$gcc_package"): the GNU General Public License version 3
    (GPL-3.txt) with the GCC Runtime Library Exception, whose text is in this
    file.
GPL-3.txt
    The GNU General Public License version 3, to which the exception
    applies.
mingw-w64-runtime.txt
    The MinGW-w64 runtime (start-up code and C runtime support), from
    $crt_package $(package_version "$crt_package").
EOF2
crlf "$work/licenses.txt" "$top/licenses/README.txt"
rm "$work/licenses.txt"

# The digests last, of every other file, in the form sha256sum -c reads.
(cd "$top" && find . -type f ! -name SHA256SUMS.txt | sed 's|^\./||' | LC_ALL=C sort |
    xargs -d '\n' sha256sum > SHA256SUMS.txt)

(cd "$work" && zip -q -X -r "$out" "$name")
rm -rf "$work"
echo "pack-win32: $out"
