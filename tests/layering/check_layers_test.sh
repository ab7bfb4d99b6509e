#!/usr/bin/env bash
# The layering check on a made-up engine tree with known crossings: it must fail and name exactly
# those, and nothing in backend/ or in the files that keep the layers.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/check_layers.sh" "$here/fixture/engine" 2>/dev/null)
status=$?
expected="engine/anim/Sneaky.hpp:1: includes ../Engine.hpp; anim/ may include only engine/core/ and engine/anim/
engine/core/Up.hpp:1: includes engine/Engine.hpp; core/ may include only engine/core/
engine/ui/Cross.hpp:3: includes engine/physics/Physics.hpp; ui/ may include only engine/core/ and engine/ui/
engine/ui/Cross.hpp:5: includes engine/render/Camera.hpp; ui/ may include only engine/core/ and engine/ui/"
if [ "$status" -eq 0 ]; then
  echo "check_layers.sh passed a tree whose layers are crossed"
  exit 1
fi
if [ "$out" != "$expected" ]; then
  echo "check_layers.sh reported:"
  echo "$out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
