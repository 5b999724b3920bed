/*
 * Loads the Dungeon's pictures and scream, draws its frames and times the scream with the run's
 * shared deadline. Each frame draws the background, then the board over it. Unload drops every
 * sprite and the sound, and the destructor calls it again.
 */
#include "scenes/dungeon_scene.h"

#include "platform/media_factory.h"
#include "rules/board.h"
#include "scenes/ambient_sounds.h"

namespace {

// Alpha runs 0 to 255: the tiles are drawn at full strength, the highlight faintly at 63.
const CTileTheme kTiles = {"Graphics\\Game\\Moon Rock Tile.bmp",
                           "Graphics\\Game\\Smooth Rock Tile.bmp",
                           255,
                           63,
                           "Graphics\\Game\\Dungeon Last Move.bmp",
                           "Graphics\\Game\\Dungeon Destination.bmp",
                           "Graphics\\Game\\Dungeon Check.bmp",
                           230};

}  // namespace

void CDungeonScene::Load(CDirectGraphics8* graphics, CDirectAudio8* audio) {
    // Without a graphics device nothing is loaded and loaded stays false, so Render keeps
    // returning at once.
    if (!graphics) return;
    pictures.Load(*graphics, kTiles);
    background = LoadPicture(graphics, 800, 600, "Graphics\\Game\\Dungeon Screen.bmp");
    scream = LoadPreparedSound(audio, "Sounds\\Scream.wav");
    firstFrame = true;
    loaded = true;
}

void CDungeonScene::Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse*, CKeyboard*, CBoard& board) {
    if (!loaded || !graphics) return;
    if (firstFrame) {
        // Each Load sets firstFrame, so each Load moves the board down again on its next first
        // frame.
        board.Shift(0, kBoardShift);
        firstFrame = false;
    }
    graphics->DrawSprite(*background);
    ScreamWhenDue(audio);
    pictures.Draw(*graphics, board, marks);
}

void CDungeonScene::Unload() {
    loaded = false;
    pictures.Release();
    background.reset();
    scream.reset();
}

void CDungeonScene::ScreamWhenDue(CDirectAudio8* audio) {
    CSoundDeadline& nextScream = soundTimers.scream;
    // The first Dungeon frame of the run sets the first scream kFirstScreamDelay away; later
    // Dungeon scenes find it set and keep the rhythm.
    if (!nextScream.IsSet()) nextScream.SetFromNow(kFirstScreamDelay);
    if (!nextScream.HasPassed()) return;
    PlayAmbientSound(audio, scream.get());
    // Set from now, not from the old deadline, so a late frame delays the next scream as well: due
    // at 10000 but played at 10500, the next is due at 105500.
    nextScream.SetFromNow(kScreamInterval);
}
