#!/usr/bin/env bash
# The game's layering check on a made-up tree with known crossings: it must fail and name exactly
# those, and none of the includes that keep the layers (app/ choosing a backend, the checker using
# the scenes, the components using content/ and each other).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/check_game_layers.sh" "$here/fixture/tree" 2>/dev/null)
status=$?
components="Scripts/ OrvaneSDK/ ProjectCore/ Consent/"
expected="app/Bot.hpp:4: includes game/scenes/Builder.hpp; app/ may include only app/ engine/ common/ content/ $components scenes/ checker/
engine/core/Thing.hpp:3: includes Scripts/UI/Shop.hpp; engine/ may include only engine/
game/Scripts/DataAssets/Asset.hpp:3: includes Scripts/Event/Hub.hpp; the headers of game/Scripts/DataAssets/ may include only Scripts/DataAssets/ engine/ common/
game/Scripts/UI/Shop.hpp:4: includes scenes/Builder.hpp; game/Scripts/ may include only Scripts/ engine/ common/ content/ OrvaneSDK/ ProjectCore/ Consent/
game/checker/Checker.hpp:3: includes app/Bot.hpp; game/checker/ may include only checker/ engine/ common/ content/ $components scenes/
game/common/Text.hpp:2: includes content/Reader.hpp; game/common/ may include only common/ engine/
game/content/Reader.hpp:3: includes Scripts/UI/Shop.hpp; game/content/ may include only content/ engine/ common/ Scripts/DataAssets/
game/content/Reader.hpp:4: includes ../scenes/Builder.hpp; a path out of the folder
game/scenes/Builder.hpp:3: includes checker/Checker.hpp; game/scenes/ may include only scenes/ engine/ common/ content/ $components
game/scenes/Builder.hpp:4: includes engine/backend/sdl/Window.hpp; game/ includes no backend"
if [ "$status" -ne 1 ]; then
  echo "check_game_layers.sh ended with $status on a tree whose layers are crossed"
  exit 1
fi
if [ "$out" != "$expected" ]; then
  echo "check_game_layers.sh reported:"
  echo "$out"
  echo "expected:"
  echo "$expected"
  exit 1
fi
