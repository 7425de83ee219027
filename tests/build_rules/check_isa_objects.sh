#!/usr/bin/env bash
# Checks that every object built for one instruction set (a family's
# mmx.cpp, sse2.cpp, avx2.cpp or avx512.cpp) defines no global code outside the namespace of
# that instruction set. Such code would be shared with the rest of the
# engine at link time (an inline function or a template instance the linker
# keeps one copy of), and the copy it keeps could use instructions the
# processor lacks.
# Usage: check_isa_objects.sh NM OBJECT...
set -u
nm=$1
shift
status=0
checked=0
for object in "$@"; do
  # The family folder and the file: crossfade/avx2.cpp.obj.
  base=$(basename "$(dirname "$object")")/$(basename "$object")
  case "$base" in
    */mmx.cpp.obj) isa=mmx ;;
    */sse2.cpp.obj) isa=sse2 ;;
    */avx2.cpp.obj) isa=avx2 ;;
    */avx512.cpp.obj) isa=avx512 ;;
    *) continue ;;
  esac
  checked=$((checked + 1))
  while read -r symbol; do
    case "$symbol" in
      "zova::$isa::"*) ;;
      *) echo "$base defines $symbol outside zova::$isa::"; status=1 ;;
    esac
  done < <("$nm" -C --defined-only "$object" | awk '$2 ~ /^[TWDRB]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print }')
done
if [ $checked -eq 0 ]; then
  echo "no instruction-set objects were given"
  exit 1
fi
[ $status -eq 0 ] && echo "$checked instruction-set objects define only their own namespace"
exit $status
