#!/usr/bin/env bash
# Checks the export and import tables of a Win32 DLL with the cross
# toolchain's objdump, without loading it.
#
# Usage: check_exports.sh FILE [--def DEF] [--shared NAME]... [--allow DLL]...
#   --def DEF      FILE exports exactly the names under EXPORTS in DEF, each
#                  under its plain name: the stdcall decoration (@N) that DEF
#                  gives a function must not appear in FILE.
#   --shared NAME  the export NAME lies in a section flagged SHARED, the one
#                  copy that every process shares.
#   --allow DLL    FILE may import DLL besides the system's own libraries.
# Every FILE may import the system's KERNEL32, ADVAPI32, msvcrt, USER32, GDI32
# and SHELL32, nothing else unless allowed: the compiler's runtimes are
# linked in. Prints every fault found and exits 1 if there was one.
# The objdump used is $OBJDUMP, i686-w64-mingw32-objdump unless set.
set -u

objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
system_dlls="kernel32 advapi32 msvcrt user32 gdi32 shell32"

usage() {
    echo "usage: $0 FILE [--def DEF] [--shared NAME]... [--allow DLL]..." >&2
    exit 2
}

[ $# -ge 1 ] || usage
file=$1
shift
def=
shared=()
allowed=()
while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || usage
    case $1 in
        --def) def=$2 ;;
        --shared) shared+=("$2") ;;
        --allow) allowed+=("$2") ;;
        *) usage ;;
    esac
    shift 2
done

faults=0
fault() {
    echo "$(basename "$file"): $*"
    faults=$((faults + 1))
}

headers=$("$objdump" -p "$file") || { fault "objdump -p failed"; exit 1; }
sections=$("$objdump" -h "$file") || { fault "objdump -h failed"; exit 1; }

# "name rva" for every export: the name table gives each name's index into
# the address table, whose entries are "[index] +base[ordinal] rva ...".
exports=$(awk '
    /^Export Address Table --/ { part = "addresses"; next }
    /^\[Ordinal\/Name Pointer\] Table/ { part = "names"; next }
    /^$/ { part = "" }
    part == "addresses" && /^\t\[/ {
        line = $0; sub(/^\t\[ */, "", line); index_ = line + 0
        sub(/^[0-9]+\] \+base\[ *[0-9]+\] */, "", line); split(line, f, " ")
        rva[index_] = f[1]
    }
    part == "names" && /^\t\[/ {
        line = $0; sub(/^\t\[ */, "", line); index_ = line + 0
        sub(/^[0-9]+\] /, "", line); name[index_] = line
    }
    END { for (i in name) print name[i], rva[i] }
' <<<"$headers" | sort)

export_names=$(cut -d' ' -f1 <<<"$exports" | sed '/^$/d')

if [ -n "$def" ]; then
    # The first word of each line after EXPORTS, without "=internal" and
    # without the @N decoration; comments and the DATA keyword dropped.
    expected=$(awk '
        { sub(/;.*/, "") }
        /^[ \t]*EXPORTS[ \t]*$/ { listing = 1; next }
        /^[ \t]*(LIBRARY|NAME|SECTIONS|DESCRIPTION|STACKSIZE|HEAPSIZE|VERSION)([ \t]|$)/ { listing = 0 }
        listing && NF > 0 { name = $1; sub(/=.*/, "", name); sub(/@[0-9]+$/, "", name); print name }
    ' "$def" | sort -u)
    [ -n "$expected" ] || fault "$def lists no exports"
    while read -r name; do
        [ -n "$name" ] || continue
        case $name in *@*) fault "export $name carries a stdcall decoration" ;; esac
    done <<<"$export_names"
    while read -r name; do
        [ -n "$name" ] && fault "missing export $name"
    done < <(comm -23 <(echo "$expected") <(echo "$export_names"))
    while read -r name; do
        [ -n "$name" ] && fault "unexpected export $name"
    done < <(comm -13 <(echo "$expected") <(echo "$export_names"))
fi

if [ ${#shared[@]} -gt 0 ]; then
    image_base=$(awk '$1 == "ImageBase" { print $2 }' <<<"$headers")
    # "name vma size flags" for every section; the flags are on the line
    # after the section's own.
    section_table=$(awk '
        $1 ~ /^[0-9]+$/ && NF >= 7 { name = $2; size = $3; vma = $4; getline; print name, vma, size, $0 }
    ' <<<"$sections")
    for want in "${shared[@]}"; do
        rva=$(awk -v n="$want" '$1 == n { print $2 }' <<<"$exports")
        if [ -z "$rva" ]; then
            fault "no export $want to look for in a shared section"
            continue
        fi
        address=$((16#$image_base + 16#$rva))
        holder=
        while read -r name vma size flags; do
            if [ $address -ge $((16#$vma)) ] && [ $address -lt $((16#$vma + 16#$size)) ]; then
                holder=$name
                holder_flags=$flags
            fi
        done <<<"$section_table"
        if [ -z "$holder" ]; then
            fault "export $want lies in no section"
        elif [[ ! $holder_flags =~ (^|[ ,])SHARED($|[ ,]) ]]; then
            fault "export $want lies in section $holder, which is not SHARED"
        fi
    done
fi

allowed_lower=$(printf '%s\n' "${allowed[@]+"${allowed[@]}"}" | tr 'A-Z' 'a-z' | sed 's/\.dll$//')
while read -r dll; do
    [ -n "$dll" ] || continue
    base=$(tr 'A-Z' 'a-z' <<<"$dll" | sed 's/\.dll$//')
    case " $system_dlls " in *" $base "*) continue ;; esac
    grep -qxF "$base" <<<"$allowed_lower" && continue
    fault "imports $dll, which is neither a system library nor allowed"
done < <(sed -n 's/^[ \t]*DLL Name: //p' <<<"$headers")

[ $faults -eq 0 ] || exit 1
echo "$(basename "$file"): export and import tables as expected"
