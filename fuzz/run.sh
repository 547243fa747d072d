#!/usr/bin/env bash
# Runs each fuzz target for FUZZ_SECONDS on a scratch copy of its seed corpus (the committed
# corpus is never written). A crash, leak, timeout or failed check is a finding: the run
# stops, the reproducer is left in fuzz/corpus-work/artifacts/ and the script fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${FUZZ_BUILD:-build-fuzz}"
case "$build" in
  /*) ;;
  *) build="$here/../$build" ;;
esac
seconds="${FUZZ_SECONDS:-60}"
work="$here/corpus-work"

for target in form_reader edited_text; do
  scratch="$work/$target"
  rm -rf "$scratch"
  mkdir -p "$scratch" "$work/artifacts"
  cp "$here/corpus/$target/"* "$scratch/"
  echo "fuzzing $target for ${seconds}s"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -dict="$here/$target.dict" -artifact_prefix="$work/artifacts/$target-" "$scratch"
done
