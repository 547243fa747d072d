#!/usr/bin/env bash
# Builds every README code block marked "```cpp program" against the installed library, with
# the README's "```cmake program" block as its CMake project, and runs it offscreen under
# readme/Driver.cpp, which stands in for the person who closes its main form:
# readme_programs.sh BUILD README
set -euo pipefail
build_dir=$1
readme=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Block n of the given kind ("cpp" or "cmake"), as marked in the README.
block() {
  awk -v kind="$1" -v want="$2" '
    /^```/ && inside { inside = 0; next }
    $0 == "```" kind " program" { n++; inside = (n == want); next }
    inside { print }' "$readme"
}
count() { grep -c "^\`\`\`$1 program\$" "$readme" || true; }

programs=$(count cpp)
if [ "$(count cmake)" != 1 ] || [ "$programs" -lt 1 ]; then
  echo "README must hold one cmake program block and at least one cpp program block" >&2
  exit 1
fi
project=$(block cmake 1)
target=$(sed -n 's/^add_executable(\([A-Za-z0-9_]*\) .*/\1/p' <<<"$project")
for n in $(seq 1 "$programs"); do
  dir="$work/program$n"
  mkdir -p "$dir"
  block cpp "$n" >"$dir/main.cpp"
  cp "$here/readme/Driver.cpp" "$dir/Driver.cpp"
  {
    echo "$project"
    echo "# Added by the test: the program's main runs under the driver."
    echo "set_source_files_properties(main.cpp PROPERTIES COMPILE_DEFINITIONS main=ReadmeMain"
    echo "                            COMPILE_OPTIONS -Werror=return-type)"
    echo "target_sources($target PRIVATE Driver.cpp)"
  } >"$dir/CMakeLists.txt"
  echo "README program $n:"
  "$here/install_consumer.sh" "$build_dir" "$dir" "$target"
done
