/*
 * Loads the River Of Life's layers and water sound, and draws sand, drifting water, land and board
 * in that order each frame. The board is moved up on the first frame after each Load. Two drifts
 * give the water layer its leftward and downward offsets and are started over together. The water
 * sound is watched through the run's shared deadline, so its rhythm carries from one game to the
 * next.
 */
#include "scenes/river_of_life_scene.h"

#include "platform/media_factory.h"
#include "rules/board.h"
#include "scenes/ambient_sounds.h"

namespace {

// The white glass tile also appears on Mist Mountain; here it is the even square.
const CTileTheme kTiles = {"Graphics\\Game\\White Glass Tile.bmp",
                           "Graphics\\Game\\Grey Glass Tile.bmp",
                           150,
                           100,
                           "Graphics\\Game\\River Of Life Last Move.bmp",
                           "Graphics\\Game\\River Of Life Destination.bmp",
                           "Graphics\\Game\\River Of Life Check.bmp",
                           240};

}  // namespace

void CRiverOfLifeScene::Load(CDirectGraphics8* graphics, CDirectAudio8* audio) {
    if (!graphics) return;
    pictures.Load(*graphics, kTiles);
    sand = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Sand.bmp");
    waterLayer = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Water.bmp", 120);
    land = LoadPicture(graphics, 800, 600, "Graphics\\Game\\River Of Life Land.bmp");
    water = LoadPreparedSound(audio, "Sounds\\Water.wav");
    downwardDrift.Start(kDownwardSpeed);
    leftwardDrift.Start(kLeftwardSpeed);
    // 2800 x 2600: room to drift 1000 pixels either way and still cover the screen.
    waterLayer->AdjustEdges(-1000, -1000, 1000, 1000);
    firstFrame = true;
    loaded = true;
}

void CRiverOfLifeScene::Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse*, CKeyboard*, CBoard& board) {
    if (!loaded || !graphics) return;
    if (firstFrame) {
        board.Shift(0, kBoardShift);
        firstFrame = false;
    }
    RestartWaterWhenEnded(audio);
    // Each layer covers the one before: water over sand, land over water, the board over all.
    graphics->DrawSprite(*sand);
    DrawWater(*graphics);
    graphics->DrawSprite(*land);
    pictures.Draw(*graphics, board, marks);
}

void CRiverOfLifeScene::Unload() {
    loaded = false;
    pictures.Release();
    sand.reset();
    waterLayer.reset();
    land.reset();
    water.reset();
}

void CRiverOfLifeScene::RestartWaterWhenEnded(CDirectAudio8* audio) {
    CSoundDeadline& nextCheck = soundTimers.waterCheck;
    // While the sound plays the deadline stays passed, so it is asked about every frame; once it
    // has ended it is restarted and the next check waits kWaterCheckInterval.
    if (!nextCheck.HasPassed() || IsAmbientSoundPlaying(audio, water.get())) return;
    PlayAmbientSound(audio, water.get());
    nextCheck.SetFromNow(kWaterCheckInterval);
}

void CRiverOfLifeScene::DrawWater(CDirectGraphics8& graphics) {
    float leftward = leftwardDrift.Advance();
    float downward = downwardDrift.Advance();
    // Both start over together, before drawing, so that the top of the screen is never left dry.
    if (downward > kWaterTravel) {
        leftwardDrift.Restart();
        downwardDrift.Restart();
        leftward = downward = 0;
    }
    // The x position falls as the layer drifts left; the y position climbs from -1000 toward 0 as
    // it drifts down, and both start over past that.
    waterLayer->SetPosition(-leftward, downward - kWaterTravel);
    graphics.DrawSprite(*waterLayer);
}
