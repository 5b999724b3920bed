/*
 * Gives the base scene empty behaviour and maps a board number to its themed scene, every one
 * sharing the run's sound timers.
 */
#include "scenes/board_scene.h"

#include "scenes/dungeon_scene.h"
#include "scenes/mist_mountain_scene.h"
#include "scenes/river_of_life_scene.h"

void CBoardScene::Load(CDirectGraphics8*, CDirectAudio8*) {}

void CBoardScene::Render(CDirectGraphics8*, CDirectAudio8*, CMouse*, CKeyboard*, CBoard&) {}

void CBoardScene::Unload() {}

// The scene comes back unloaded: Load must run before Render draws anything.
std::unique_ptr<CBoardScene> CreateBoardScene(int32_t board, CAmbientSoundTimers& soundTimers) {
    switch (board) {
        case 1: return std::make_unique<CMistMountainScene>(soundTimers);
        case 2: return std::make_unique<CDungeonScene>(soundTimers);
        default: return std::make_unique<CRiverOfLifeScene>(soundTimers);
    }
}
