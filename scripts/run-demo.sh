#!/usr/bin/env bash
# Starts the demo. With a display it opens the windows; without one it renders the main form
# and the inspector window into PNG files and prints their paths, so it never waits for input.
set -euo pipefail
build_dir=${1:-build}
demo="$build_dir/demo/demo"
[ -n "${QT_QPA_PLATFORM:-}" ] || unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
  echo "No display found: rendering the demo offscreen."
  exec "$demo" --pictures "$build_dir/demo-pictures"
fi
exec "$demo"
