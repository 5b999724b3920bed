#!/bin/sh
# tools/layering on small trees: a clean one passes; each planted fault is named and fails the check.
# Usage: layering_check.sh LAYERING_SCRIPT
set -u
script=$1
. "$(dirname "$0")/planted_faults.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant_clean_tree() {   # every layer with a library that links the layer below it
  rm -rf "$work/tree"
  for layer in core rules players saves ai platform gui scenes game screens app; do
    mkdir -p "$work/tree/$layer"
    echo "add_library(corvane-$layer STATIC a.cpp)" > "$work/tree/$layer/CMakeLists.txt"
    echo '#include "'"$layer"'/a.h"' > "$work/tree/$layer/a.cpp"
  done
  echo 'target_link_libraries(corvane-game PUBLIC corvane-scenes corvane-ai)' >> "$work/tree/game/CMakeLists.txt"
  echo '#include "core/tick.h"' >> "$work/tree/players/a.cpp"
  echo '#include <SDL.h>' >> "$work/tree/platform/a.cpp"
}

expect() {   # name, expected exit code, expected text (empty: none)
  expect_result "$1" "$2" "$3" python3 "$script" "$work/tree"
}

plant_clean_tree
expect clean_tree 0 "players -> core: 1"

plant_clean_tree
echo '#include "core/tick.h"' >> "$work/tree/rules/a.cpp"
expect rules_use_the_clock 1 'rules/a.cpp:2: includes core/tick.h; rules/ may use only: nothing'

plant_clean_tree
echo '#include "gui/gui_container.h"' >> "$work/tree/platform/a.cpp"
expect platform_uses_gui 1 'platform/a.cpp:3: includes gui/gui_container.h'

plant_clean_tree
echo '#include <SDL_mixer.h>' >> "$work/tree/scenes/a.cpp"
expect sdl_outside_platform 1 'scenes/a.cpp:2: includes SDL (SDL_mixer.h)'

plant_clean_tree
echo '#include "tests/board_fixture.h"' >> "$work/tree/game/a.cpp"
expect game_uses_tests 1 'outside the game'"'"'s layers'

plant_clean_tree
echo 'target_link_libraries(corvane-ai PUBLIC corvane-platform)' >> "$work/tree/ai/CMakeLists.txt"
expect ai_links_platform 1 'corvane-ai links corvane-platform'

plant_clean_tree
rm "$work/tree/scenes/CMakeLists.txt"
expect layer_without_library 1 'scenes/CMakeLists.txt: missing'

plant_clean_tree
printf '#pragma once\nclass CDirectGraphics8;\nstruct SDL_Renderer;\n' > "$work/tree/platform/a.h"
expect platform_header_names_sdl 1 'platform/a.h:3: names SDL_Renderer in a header the game includes'

plant_clean_tree
printf '#pragma once\nstruct Mix_Chunk;\nstruct _TTF_Font;\n' > "$work/tree/platform/a.h"
expect platform_header_names_mixer_and_text_types 1 'platform/a.h:2: names Mix_Chunk in a header the game includes'

plant_clean_tree
printf '#pragma once\nclass CMouse {\n    void HandleEvent(const SDL_Event& event);\n};\n' > "$work/tree/platform/a.h"
expect platform_header_takes_an_sdl_event 1 'platform/a.h:3: names SDL_Event'

plant_clean_tree
printf '#pragma once\n#include <SDL2/SDL_render.h>\n' > "$work/tree/platform/a.h"
expect platform_header_includes_sdl 1 'platform/a.h:2: includes SDL (SDL2/SDL_render.h) in a header the game includes'

plant_clean_tree
mkdir -p "$work/tree/platform/sdl"
printf '#pragma once\n#include <SDL.h>\nstruct SDL_Texture;\n' > "$work/tree/platform/sdl/texture.h"
printf '#pragma once\n// The texture (an SDL_Texture) lives in platform/sdl/texture.h.\nclass CTexture;\n' > "$work/tree/platform/a.h"
echo '#include "platform/sdl/texture.h"' >> "$work/tree/platform/a.cpp"
expect sdl_side_of_platform_may_name_sdl 0 'in its headers only under platform/sdl/'

plant_clean_tree
echo '#include "platform/sdl/graphics.h"' >> "$work/tree/gui/a.cpp"
expect gui_uses_the_sdl_side_of_platform 1 'gui/a.cpp:2: includes platform/sdl/graphics.h; platform/sdl/ is for platform/ alone'

# The tests are held to their layer: a rules test may use rules/ and its fixtures, not screens/.
plant_clean_tree
mkdir -p "$work/tree/tests/rules" "$work/tree/tests/support/rules" "$work/tree/tests/flow"
printf '#include "rules/a.h"\n#include "tests/support/rules/board_fixture.h"\n' > "$work/tree/tests/rules/a_test.cpp"
printf '#include "screens/a.h"\n#include <SDL.h>\n' > "$work/tree/tests/flow/a_test.cpp"
expect tests_within_their_layer 0 ""
echo '#include "screens/a.h"' >> "$work/tree/tests/rules/a_test.cpp"
expect rules_test_uses_screens 1 'tests/rules/a_test.cpp:3: includes screens/a.h; the tests of rules/ may use only: rules'

plant_clean_tree
mkdir -p "$work/tree/tests/support/rules"
echo '#include "tests/support/platform/platform_fixture.h"' > "$work/tree/tests/support/rules/board_fixture.cpp"
expect rules_fixture_uses_the_platform_fixture 1 'tests/support/rules/board_fixture.cpp:1: includes tests/support/platform/platform_fixture.h'

plant_clean_tree
mkdir -p "$work/tree/tests/game"
echo '#include <SDL.h>' > "$work/tree/tests/game/a_test.cpp"
echo '#include "tests/e2e/driver.h"' >> "$work/tree/tests/game/a_test.cpp"
mkdir -p "$work/tree/tests/rules"
echo '#include <SDL.h>' > "$work/tree/tests/rules/a_test.cpp"
expect sdl_in_rules_tests 1 'tests/rules/a_test.cpp:1: includes SDL (SDL.h)'
expect tests_include_only_support 1 'tests/game/a_test.cpp:2: includes tests/e2e/driver.h; a test includes only tests/support/'
