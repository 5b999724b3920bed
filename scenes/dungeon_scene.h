// The Dungeon: rock tiles on a dungeon background, the board 60 pixels lower than the others, and
// a scream four seconds after the first Dungeon frame of the run, then every 95 seconds.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "scenes/board_pictures.h"
#include "scenes/board_scene.h"

class CDungeonScene : public CBoardScene {
public:
    static constexpr int32_t kBoardShift = 60;  // downwards
    static constexpr uint32_t kFirstScreamDelay = 4000;
    static constexpr uint32_t kScreamInterval = 95000;

    using CBoardScene::CBoardScene;
    ~CDungeonScene() override { CDungeonScene::Unload(); }

    void Load(CDirectGraphics8* graphics, CDirectAudio8* audio) override;
    void Render(CDirectGraphics8* graphics, CDirectAudio8* audio, CMouse* mouse, CKeyboard* keyboard,
                CBoard& board) override;
    void Unload() override;

    bool IsLoaded() const override { return loaded; }
    const CSound* AmbientSound() const override { return scream.get(); }

private:
    void ScreamWhenDue(CDirectAudio8* audio);

    bool loaded = false;
    bool firstFrame = false;  // the board is moved down on the first frame after each Load
    CBoardPictures pictures;
    std::unique_ptr<CSprite> background;
    std::unique_ptr<CSound> scream;
};
