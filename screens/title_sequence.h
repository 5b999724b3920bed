// The short animation shown once per run before the main menu: a cross picture that fades out over
// its last second, then the studio logo drawn point by point with an animated sword and an incoming
// sound. The main menu owns it, clears the screen and renders it every frame while it lasts; it is
// not a screen and not in the render list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"

class CTitleSequence {
public:
    static constexpr int kLogoRows = 128;
    static constexpr int kLogoColumns = 512;
    static constexpr int kSwordFrames = 10;
    static constexpr uint32_t kPhaseOneMs = 2500;
    static constexpr uint32_t kFadeMs = 1000;  // the cross fades during phase one's last second
    static constexpr uint32_t kFadeStepMs = 25;
    static constexpr int32_t kFadeStep = 10;
    static constexpr int32_t kFadedAlpha = 10;       // the cross's alpha once the fade has run out
    static constexpr uint32_t kFirstFrameMs = 1000;  // sword frame 0 is held this long
    static constexpr uint32_t kFrameMs = 100;
    static constexpr uint32_t kHoldLastFrameMs = 5000;

    // The title's clock lives for the whole run, outside the object (the run state holds it): the
    // title plays once, and a title object made again later continues where the run's timeline
    // stands.
    struct RunValues {
        bool phaseOneEndSet = false;  // set by the run's first Render
        uint32_t phaseOneEnd = 0;
        bool fadeStarted = false;
        uint32_t fadeTick = 0;
        int32_t fadeAlpha = 255;
        bool phaseTwoStarted = false;
    };
    // Reads the logo file; no pictures or sounds yet. The timeline is the run's.
    explicit CTitleSequence(RunValues& runValues);

    // Creates the ten sword frames, the point and cross pictures and the incoming sound, and reads
    // the logo again. Missing files leave pictures blank and the sound silent.
    bool Load(CDirectGraphics8* graphics, CDirectAudio8* audio);
    // Draws one frame onto a screen already cleared to black.
    void Render(CDirectGraphics8* graphics);
    void Unload();

    // What a frame shows, for tests and the frame-rate measurement.
    int32_t FrameIndex() const { return frameIndex; }
    uint32_t FrameTimer() const { return frameTimer; }
    const CSprite* CrossSprite() const { return cross.get(); }
    const CSound* IncomingSound() const { return incoming.get(); }
    int LogoPointCount() const;  // entries whose drawing byte is not 0

private:
    // One logo entry: 255, then the file's three bytes of the pixel; byte 1 decides the drawing.
    using LogoEntry = std::array<uint8_t, 4>;

    void ReadLogo();
    void RenderPhaseOne(CDirectGraphics8& graphics, uint32_t now);
    void RenderPhaseTwo(CDirectGraphics8& graphics, uint32_t now);

    std::vector<LogoEntry> logo;  // kLogoRows rows of kLogoColumns entries
    std::array<std::unique_ptr<CSprite>, kSwordFrames> swordFrames;
    std::unique_ptr<CSprite> point;  // 1 x 1, moved to every logo point
    std::unique_ptr<CSound> incoming;
    uint32_t frameTimer = 0;
    int32_t frameIndex = 0;
    std::unique_ptr<CSprite> cross;
    CDirectAudio8* audio = nullptr;  // borrowed from Load, for the incoming sound
    RunValues& runValues;
};
