#!/usr/bin/env bash
# Keeps the engine's layers (see the README's Layout): engine/core/ includes nothing from another
# engine folder, and every other folder of engine/ except backend/ (the subsystems) includes only
# engine/core/ and itself. None of them includes engine/Engine.hpp: they reach the world through
# engine::World, and sibling subsystems through its registry.
# Prints each offending include and fails.   Usage: check_layers.sh ENGINE_DIR
set -euo pipefail
root=${1:?usage: check_layers.sh ENGINE_DIR}
root=${root%/}
found=0
for dir in "$root"/*/; do
  folder=$(basename "$dir")
  [ "$folder" = backend ] && continue
  if [ "$folder" = core ]; then allowed="engine/core/"; else allowed="engine/core/ and engine/$folder/"; fi
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    target=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/p' <<<"$text")
    case "$target" in
      engine/core/* | "engine/$folder/"*) continue ;;
      engine/* | *../*) ;;  # Engine.hpp, another engine folder, or a relative path out of the folder
      *) continue ;;        # the standard library, third parties, or a file beside this one
    esac
    echo "engine/${file#"$root"/}:$line: includes $target; $folder/ may include only $allowed"
    found=$((found + 1))
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.hpp' --include='*.h' --include='*.cpp' \
             --include='*.inl' "$dir" | sort -t: -k1,1 -k2,2n || true)
done
if [ "$found" -gt 0 ]; then
  echo "$found include(s) cross the engine's layers" >&2
  exit 1
fi
