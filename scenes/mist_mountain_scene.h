// Mist Mountain: glass tiles on a mountain background under a layer of clouds drifting right, and
// the wind, which blows at once on the first frame of the run and then every two minutes.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "scenes/board_pictures.h"
#include "scenes/board_scene.h"
#include "scenes/drift.h"

class CMistMountainScene : public CBoardScene {
public:
    static constexpr float kCloudSpeed = 40;     // pixels per second, to the right
    static constexpr float kCloudTravel = 2000;  // how far the enlarged layer can drift
    static constexpr uint32_t kWindInterval = 120000;

    using CBoardScene::CBoardScene;
    ~CMistMountainScene() override { CMistMountainScene::Unload(); }

    void Load(CDirectGraphics8* graphics, CDirectAudio8* audio) override;
    void Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse* mouse, CKeyboard* keyboard,
                CBoard& board) override;
    void Unload() override;

    bool IsLoaded() const override { return loaded; }
    const CSound* AmbientSound() const override { return wind.get(); }

private:
    void PlayWindWhenDue(CDirectAudio8* audio);
    void DrawClouds(CDirectGraphics8& graphics);

    bool loaded = false;
    CBoardPictures pictures;
    std::unique_ptr<CSprite> background;
    std::unique_ptr<CSprite> clouds;
    std::unique_ptr<CSound> wind;
    CDrift cloudDrift;
};
