#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, then builds a project that lives outside the
# tree against it and runs one of its programs: install_consumer.sh BUILD PROJECT PROGRAM [ARGS...]
set -euo pipefail
build_dir=$1
source_dir=$(cd "$2" && pwd)
program=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Without a runtime directory (a root shell, CI) Qt warns and makes one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
fi
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
# At the library's own warning level, and a warning fails the test as it fails the library's CI build.
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror ${CONSUMER_CXX_FLAGS:-}" -DCMAKE_EXE_LINKER_FLAGS="${CONSUMER_LINKER_FLAGS:-}" >/dev/null
if ! cmake --build "$work/build" >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
# The program must print no warning: whatever it writes to stderr fails the test.
status=0
"$work/build/$program" "$@" 2>"$work/stderr" || status=$?
if [ -s "$work/stderr" ] || [ "$status" != 0 ]; then
  cat "$work/stderr" >&2
  echo "$program ended with $status" >&2
  exit 1
fi
echo "$program built and ran against the installed library"
