#!/usr/bin/env bash
# Renders every picture README.md shows (docs/*.png) from the build, offscreen:
#   scripts/readme-pictures.sh [BUILD]            writes them into docs/ (`make pictures`)
#   scripts/readme-pictures.sh [BUILD] --check    renders them into a scratch folder and fails
#                                                 when a committed one is stale (a test runs this)
# Each scene is set up by the program or test named below, which saves its pictures into the
# folder INSPECTOR_PICTURES names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mode=${2:-write}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen INSPECTOR_PICTURES="$scratch/pictures"
mkdir -p "$INSPECTOR_PICTURES"
# Without a runtime directory (a root shell, CI) Qt warns and makes one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$scratch/runtime"
  export XDG_RUNTIME_DIR="$scratch/runtime"
fi

render() {
  if ! "$@" >"$scratch/log" 2>&1; then
    cat "$scratch/log" >&2
    echo "rendering failed: $*" >&2
    exit 1
  fi
}
render "$build/demo/demo" --pictures "$INSPECTOR_PICTURES"                       # demo-form, demo-inspector
render "$build/tests/inspector/inspector_test" \
  --gtest_filter='TInspectorTest.TheWindowRendersWithAPlacedEditorAndThePreview:TUndoTest.ChangesPageAndItsFormTextReadBackIntoAFreshForm'  # inspector, changes
render "$build/tests/demo/demo_test" --gtest_filter='TDemoTest.*AsTheReadmeShowsIt'  # beyond, differs
render "$build/tests/qtinspector/qtinspector_test" --gtest_filter='*AsTheReadmeShowsThem'  # plain-qt
pictures=$(grep -o 'docs/[A-Za-z0-9_.-]*\.png' "$root/README.md" | sed 's|^docs/||' | sort -u)
# Sanitizer builds have no oi-attach: the plain build renders and checks its picture.
if [ -x "$build/attach/oi-attach" ]; then
  render "$build/attach/oi-attach" --show "$build/tests/attach/attached_program" picture "$INSPECTOR_PICTURES"  # oi-attach
elif [ "$mode" = --check ]; then
  echo "docs/oi-attach.png left unchecked: this build has no oi-attach"
  pictures=$(echo "$pictures" | grep -vx 'oi-attach\.png')
fi
if [ "$mode" = --check ]; then
  "$build/tests/pictures/compare_pictures" "$root/docs" "$INSPECTOR_PICTURES" $pictures
  exit 0
fi
for picture in $pictures; do
  if [ ! -f "$INSPECTOR_PICTURES/$picture" ]; then
    echo "README.md shows docs/$picture, but nothing rendered it" >&2
    exit 1
  fi
  cp "$INSPECTOR_PICTURES/$picture" "$root/docs/$picture"
  echo "docs/$picture"
done
