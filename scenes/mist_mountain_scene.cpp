#include "scenes/mist_mountain_scene.h"

#include "platform/media_factory.h"
#include "scenes/ambient_sounds.h"

namespace {

const CTileTheme kTiles = {"Graphics\\Game\\Blue Glass Tile.bmp",
                           "Graphics\\Game\\White Glass Tile.bmp",
                           100,
                           150,
                           "Graphics\\Game\\Mist Mountain Last Move.bmp",
                           "Graphics\\Game\\Mist Mountain Destination.bmp",
                           "Graphics\\Game\\Mist Mountain Check.bmp",
                           240};

}  // namespace

void CMistMountainScene::Load(CDirectGraphics8* graphics, CDirectAudio8* audio) {
    if (!graphics) return;
    pictures.Load(*graphics, kTiles);
    background = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Mist Mountain Screen.bmp");
    clouds = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Clouds1.bmp", 150);
    wind = LoadPreparedSound(audio, "Sounds\\Wind.wav");
    // The picture is stretched over a quad 2800 x 1200, wide enough to drift 2000 pixels and
    // still cover the screen.
    clouds->AdjustEdges(-1000, 0, 1000, 600);
    cloudDrift.Start(kCloudSpeed);
    loaded = true;
}

void CMistMountainScene::Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse*, CKeyboard*, CBoard& board) {
    if (!loaded || !graphics) return;
    graphics->DrawSprite(*background);
    PlayWindWhenDue(audio);
    pictures.Draw(*graphics, board, marks);
    DrawClouds(*graphics);
}

void CMistMountainScene::Unload() {
    loaded = false;
    pictures.Release();
    background.reset();
    clouds.reset();
    wind.reset();
}

void CMistMountainScene::PlayWindWhenDue(CDirectAudio8* audio) {
    CSoundDeadline& nextWind = soundTimers.wind;
    if (!nextWind.HasPassed()) return;
    PlayAmbientSound(audio, wind.get());
    nextWind.SetFromNow(kWindInterval);
}

void CMistMountainScene::DrawClouds(CDirectGraphics8& graphics) {
    float offset = cloudDrift.Advance();
    // Start over before drawing, so that no frame (not even the one after a long computer search)
    // shows the screen's left edge without clouds.
    if (offset > kCloudTravel) {
        cloudDrift.Restart();
        offset = 0;
    }
    clouds->SetPosition(offset - kCloudTravel, 0);
    graphics.DrawSprite(*clouds);
}
