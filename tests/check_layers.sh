#!/usr/bin/env bash
# The build refuses an include that runs against the layers (cmake/layers.cmake): on a copy
# of the program's sources, configured apart,
# - the recon layer's file builds as it is;
# - with an include of a screen header added (a layer above recon), building that file
#   fails before it is compiled, naming the file, the line and the include;
# - the check allows an include of a layer below (store), refuses one that climbs out of its
#   folder with "..", checks headers as well as sources, and allows an edge of the list
#   allowed for now (one added to the copy's list) only from the file it names.
#
#   check_layers.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/source
mkdir -p "$copy"
cp -r "$source_dir/CMakeLists.txt" "$source_dir/cmake" "$source_dir/src" "$copy/"
status=0
fail() { echo "FAILED: $*"; status=1; }

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if ! cmake -S "$copy" -B "$work/build" "${generator[@]}" -DRADID_TESTS=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "FAILED: the copy does not configure"
  exit 1
fi
# One file of the recon layer built: with Ninja that file's object alone (its layer's check
# runs first), otherwise the layer's check.
build_recon_file() {
  if [ ${#generator[@]} -gt 0 ]; then
    cmake --build "$work/build" --target src/CMakeFiles/radid_recon.dir/recon/balance.cpp.o
  else
    cmake --build "$work/build" --target radid_recon_includes
  fi
}
check() {  # layer
  cmake -DSOURCE_DIR="$copy" -DLAYER="$1" -P "$copy/cmake/check_layer.cmake"
}
# The layer's check must refuse, with a line that holds the expected text.
refused() {  # layer, expected text, what is tried
  if check "$1" >"$work/out" 2>&1; then
    fail "$3 was allowed"
  elif ! grep -qF -- "$2" "$work/out"; then
    cat "$work/out"
    fail "$3 was refused without naming it ($2)"
  fi
}

build_recon_file >"$work/out" 2>&1 || { cat "$work/out"; fail "recon/balance.cpp as it is"; }

sed -i '1a #include "screen/primitives.h"' "$copy/src/recon/balance.cpp"
if build_recon_file >"$work/out" 2>&1; then
  fail "an include of screen/ from recon/ was built"
elif ! grep -q 'src/recon/balance.cpp:2: #include "screen/primitives.h": recon (src/recon/) may use store' "$work/out"; then
  cat "$work/out"
  fail "the refusal does not name the file, the line and the include"
elif grep -q 'Building CXX object src/CMakeFiles/radid_recon.dir/recon/balance.cpp.o' "$work/out"; then
  cat "$work/out"
  fail "the file was compiled before its layer's check stopped the build"
fi
cp "$source_dir/src/recon/balance.cpp" "$copy/src/recon/balance.cpp"

sed -i '1a #include "store/registers.h"' "$copy/src/recon/balance.cpp"
check recon >"$work/out" 2>&1 || { cat "$work/out"; fail "an include of store/ from recon/ was refused"; }
cp "$source_dir/src/recon/balance.cpp" "$copy/src/recon/balance.cpp"

sed -i '1a #include "../screen/primitives.h"' "$copy/src/recon/balance.cpp"
refused recon 'src/recon/balance.cpp:2: #include "../screen/primitives.h" climbs out' \
  "an include climbing out with .."
cp "$source_dir/src/recon/balance.cpp" "$copy/src/recon/balance.cpp"

printf '#pragma once\n#include "shell/quit.h"\n' >"$copy/src/store/scratch.h"
refused store 'src/store/scratch.h:2: #include "shell/quit.h"' "a header of store/ including shell/"
rm "$copy/src/store/scratch.h"

# An edge allowed for now serves the file it names, not its neighbours.
echo 'list(APPEND RADID_LAYER_EDGES_FOR_NOW "recon/balance.cpp screen")' >>"$copy/cmake/layers.cmake"
sed -i '1a #include "screen/primitives.h"' "$copy/src/recon/balance.cpp"
check recon >"$work/out" 2>&1 || { cat "$work/out"; fail "an include allowed for now was refused"; }
printf '#include "screen/primitives.h"\n' >"$copy/src/recon/scratch.cpp"
refused recon 'src/recon/scratch.cpp:1: #include "screen/primitives.h"' \
  "an edge allowed for now, from a file it does not name,"

[ $status -eq 0 ] && echo "the layers' check refuses what it should and allows what it should"
exit $status
