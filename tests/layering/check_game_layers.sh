#!/usr/bin/env bash
# Keeps the layers above the engine (ARCHITECTURE.md): engine/ includes only engine/; inside game/,
# common/ sits on the engine, the data assets' headers on common/, content/ on those, the components
# (Scripts/, OrvaneSDK/, ProjectCore/, Consent/) on content/, scenes/ on the components and checker/
# on scenes/; nothing in game/ includes a backend, app/ or a path out of its folder; app/ may use all.
# The build enforces the same through each target's staged headers; this names every crossing at once.
# Prints each offending include and fails.   Usage: check_game_layers.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: check_game_layers.sh SOURCE_DIR}
cd "${root%/}"
[ -d engine ] && [ -d game ] && [ -d app ] || { echo "no engine/, game/ and app/ in $root" >&2; exit 2; }
# Folder (the longest that holds a file is its rule), own include root, the other roots it may use.
# A folder ending in .hpp names the headers of that folder only.
components="Scripts/ OrvaneSDK/ ProjectCore/ Consent/"
rules="engine/|engine/|
game/common/|common/|engine/
game/Scripts/DataAssets/.hpp|Scripts/DataAssets/|engine/ common/
game/content/|content/|engine/ common/ Scripts/DataAssets/
game/Scripts/|Scripts/|engine/ common/ content/ $components
game/OrvaneSDK/|OrvaneSDK/|engine/ common/ content/ $components
game/ProjectCore/|ProjectCore/|engine/ common/ content/ $components
game/Consent/|Consent/|engine/ common/ content/ $components
game/scenes/|scenes/|engine/ common/ content/ $components
game/checker/|checker/|engine/ common/ content/ $components scenes/
app/|app/|engine/ common/ content/ $components scenes/ checker/"
# Roots that name a folder of this tree; any other include is the standard library, a third party,
# or a file beside the one that includes it.
projects="engine common content Scripts OrvaneSDK ProjectCore Consent scenes checker app game"

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.hpp' --include='*.h' --include='*.cpp' \
     --include='*.inl' engine game app | sort -t: -k1,1 -k2,2n |
  awk -v rules="$rules" -v projects="$projects" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        split(lines[i], f, "|")
        headers[i] = f[1] ~ /\.hpp$/
        folder[i] = headers[i] ? substr(f[1], 1, length(f[1]) - 4) : f[1]
        label[i] = headers[i] ? "the headers of " folder[i] : folder[i]
        allowed[i] = f[2]
        m = split(f[3], u, " ")
        for (j = 1; j <= m; j++) if (u[j] != f[2]) allowed[i] = allowed[i] " " u[j]
      }
      split(projects, p, " "); for (i in p) project[p[i]] = 1
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
      target = substr(rest, length(line) + 2); sub(/^[^"<]*["<]/, "", target); sub(/[">].*/, "", target)
      if (target !~ /\//) next
      best = 0
      for (i = 1; i <= n; i++)
        if (index(file, folder[i]) == 1 && (!headers[i] || file ~ /\.hpp$/) &&
            (best == 0 || length(folder[i]) > length(folder[best])))
          best = i
      if (best == 0) next
      first = target; sub(/\/.*/, "", first)
      why = ""
      if (target ~ /(^|\/)\.\.\//) {
        why = "a path out of the folder"
      } else if (first in project) {
        ok = 0; m = split(allowed[best], a, " ")
        for (j = 1; j <= m; j++) if (index(target, a[j]) == 1) ok = 1
        if (!ok) why = label[best] " may include only " allowed[best]
        else if (target ~ /^engine\/backend\// && file ~ /^game\//) why = "game/ includes no backend"
      }
      if (why != "") { printf "%s:%s: includes %s; %s\n", file, line, target, why; found++ }
    }
    END {
      if (found) { printf "%d include(s) cross the layers above the engine\n", found > "/dev/stderr"; exit 1 }
    }'
