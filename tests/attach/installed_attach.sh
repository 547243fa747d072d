#!/usr/bin/env bash
# oi-attach as installed with the library: bin/oi-attach finds its libraries in lib/ and opens
# the inspector in the test program. installed_attach.sh BUILD PROGRAM
set -euo pipefail
build_dir=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for file in bin/oi-attach lib/liboi_attach.so lib/liboi_attach_inspector.so; do
  [ -f "$work/prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done
status=0
"$work/prefix/bin/oi-attach" --show "$program" wait || status=$?
echo "ended with $status"
