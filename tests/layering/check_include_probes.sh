#!/usr/bin/env bash
# Builds each include probe (IncludeProbes.cmake) in the build tree: a probe that must fail has to
# fail because its header is not on its target's include path, a control has to compile.
# Usage: check_include_probes.sh CMAKE BUILD_DIR PROBE|TARGET|HEADER|fails-or-compiles...
set -uo pipefail
cmake=${1:?usage: check_include_probes.sh CMAKE BUILD_DIR PROBE...}
build=${2:?usage: check_include_probes.sh CMAKE BUILD_DIR PROBE...}
shift 2
wrong=0
for probe in "$@"; do
  IFS='|' read -r name target header outcome <<<"$probe"
  out=$("$cmake" --build "$build" --target "$name" 2>&1)
  status=$?
  if [ "$outcome" = compiles ]; then
    if [ "$status" -ne 0 ]; then
      echo "$target: #include \"$header\" should compile but did not:"
      echo "$out"
      wrong=$((wrong + 1))
    fi
  elif [ "$status" -eq 0 ]; then
    echo "$target: #include \"$header\" compiled; the layers forbid it"
    wrong=$((wrong + 1))
  elif ! grep -qF "$header: No such file or directory" <<<"$out"; then
    echo "$target: #include \"$header\" failed, but not for want of the header:"
    echo "$out"
    wrong=$((wrong + 1))
  fi
done
[ "$wrong" -eq 0 ] || { echo "$wrong include probe(s) wrong" >&2; exit 1; }
