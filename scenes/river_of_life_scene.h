// The River Of Life: glass tiles over a river, the board 60 pixels higher than on Mist Mountain.
// Water drifts left and down between the sand and the land, and the sound of water is restarted
// whenever it has ended, checked at most once a second.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "scenes/board_pictures.h"
#include "scenes/board_scene.h"
#include "scenes/drift.h"

class CRiverOfLifeScene : public CBoardScene {
public:
    static constexpr int32_t kBoardShift = -60;  // upwards
    static constexpr float kLeftwardSpeed = 10;  // pixels per second
    static constexpr float kDownwardSpeed = 12;
    static constexpr float kWaterTravel = 1000;  // how far the enlarged layer can drift down
    static constexpr uint32_t kWaterCheckInterval = 1000;

    using CBoardScene::CBoardScene;
    ~CRiverOfLifeScene() override { CRiverOfLifeScene::Unload(); }

    void Load(CDirectGraphics8* graphics, CDirectAudio8* audio) override;
    void Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse* mouse, CKeyboard* keyboard,
                CBoard& board) override;
    void Unload() override;

    bool IsLoaded() const override { return loaded; }
    const CSound* AmbientSound() const override { return water.get(); }

private:
    void RestartWaterWhenEnded(CDirectAudio8* audio);
    void DrawWater(CDirectGraphics8& graphics);

    bool loaded = false;
    bool firstFrame = false;  // the board is moved up on the first frame after each Load
    CBoardPictures pictures;
    std::unique_ptr<CSprite> sand;
    std::unique_ptr<CSprite> waterLayer;
    std::unique_ptr<CSprite> land;
    std::unique_ptr<CSound> water;
    CDrift leftwardDrift;
    CDrift downwardDrift;
};
