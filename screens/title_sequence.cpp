/*
 * Plays a two-phase title on a timeline kept in the run state. The run's first Render fixes the
 * end of phase one 2500 ms ahead; until then a cross picture is drawn, fading over its last
 * second, and afterwards the logo points and the sword frames are drawn. The logo is a 128 x 512
 * grid read row by row, three file bytes per entry. Load makes the pictures and sound and reads
 * the logo again; Unload releases them but keeps the logo. Because the timeline lives outside the
 * object, a title made again later continues instead of restarting.
 */
#include "screens/title_sequence.h"

#include <fstream>
#include <string>

#include "core/file_warning.h"
#include "core/paths.h"
#include "core/tick.h"
#include "platform/media_factory.h"

namespace {

constexpr const char* kLogoFile = "Graphics\\Title\\Quillfen";
constexpr float kCrossX = 272, kCrossY = 172;
constexpr float kSwordX = 125, kSwordY = 300;
constexpr int32_t kLogoX = 100, kLogoY = 200;

}  // namespace

// Reading here lets LogoPointCount answer before Load is called.
CTitleSequence::CTitleSequence(RunValues& runTimeline) : runValues(runTimeline) { ReadLogo(); }

void CTitleSequence::ReadLogo() {
    // Every entry starts as zeros, and again when Load reads the logo a second time, so no bytes
    // from an earlier read survive: 65536 entries, 196608 file bytes wanted.
    logo.assign(static_cast<size_t>(kLogoRows) * kLogoColumns, LogoEntry{});
    const std::string path = Paths::Resolve(kLogoFile);
    std::ifstream file(path, std::ios::binary);
    size_t read = 0;
    // Entry k takes file bytes 3k to 3k+2, so row r, column c starts at byte 3 * (r * 512 + c).
    for (LogoEntry& entry : logo) {
        entry[0] = 255;
        // A byte that cannot be read stays 0, so a missing or short file leaves its points undrawn.
        for (int byte = 1; byte <= 3; ++byte) {
            char value = 0;
            // After the first failed read the stream tests false, so every later byte stays 0 and
            // stops counting.
            if (file && file.get(value)) {
                entry[static_cast<size_t>(byte)] = static_cast<uint8_t>(value);
                ++read;
            }
        }
    }
    // The title still plays, so the player is told why its logo is missing or partly drawn.
    const size_t wanted = logo.size() * 3;
    // An unopened file is reported as missing rather than as 0 bytes read.
    if (!file.is_open()) {
        WarnAboutFile(path, "is missing");
    } else if (read < wanted) {
        WarnAboutFile(
            path, "cut short: " + std::to_string(read) + " of the title logo's " + std::to_string(wanted) + " bytes");
    }
}

// Uses the same test on byte 1 as RenderPhaseTwo, so the count is the number of points drawn each
// frame while the point picture exists.
int CTitleSequence::LogoPointCount() const {
    int count = 0;
    for (const LogoEntry& entry : logo) count += entry[1] != 0;
    return count;
}

bool CTitleSequence::Load(CDirectGraphics8* graphics, CDirectAudio8* audioDevice) {
    audio = audioDevice;
    for (int n = 1; n <= kSwordFrames; ++n) {
        const std::string name = "Graphics\\Title\\Sword" + std::to_string(n) + ".bmp";
        // File n goes to slot n - 1, so Sword10.bmp is frame 9.
        swordFrames[static_cast<size_t>(n - 1)] = LoadPicture(graphics, 511, 127, name.c_str());
    }
    point = LoadPicture(graphics, 1, 1, "Graphics\\Title\\Pixel.bmp");
    cross = LoadPicture(graphics, 255, 255, "Graphics\\Title\\Xing.bmp");
    ReadLogo();
    incoming = LoadPreparedSound(audio, "Sounds\\Incoming.wav");
    return true;
}

// Render checks each pointer before use, so a frame drawn after Unload skips the released
// pictures.
void CTitleSequence::Unload() {
    for (std::unique_ptr<CSprite>& frame : swordFrames) frame.reset();
    point.reset();
    cross.reset();
    incoming.reset();
}

void CTitleSequence::Render(CDirectGraphics8* graphics) {
    if (!graphics) return;
    const uint32_t now = Tick::Now();
    // With now = 10000, phase one ends at 12500 and the fade starts at 11500.
    if (!runValues.phaseOneEndSet) {
        runValues.phaseOneEnd = now + kPhaseOneMs;
        runValues.phaseOneEndSet = true;
    }
    if (!Tick::Reached(runValues.phaseOneEnd, now)) {
        RenderPhaseOne(*graphics, now);
    } else {
        RenderPhaseTwo(*graphics, now);
    }
}

void CTitleSequence::RenderPhaseOne(CDirectGraphics8& graphics, uint32_t now) {
    // Without the cross picture, phase one draws nothing and the fade state does not advance.
    if (!cross) return;
    cross->SetPosition(kCrossX, kCrossY);
    if (Tick::Passed(runValues.phaseOneEnd - kFadeMs, now)) {
        if (!runValues.fadeStarted) {
            runValues.fadeTick = now + kFadeStepMs;
            runValues.fadeStarted = true;
        }
        // At most one step a frame, and only once a step's time has passed.
        if (Tick::Passed(runValues.fadeTick, now)) {
            runValues.fadeAlpha -= kFadeStep;
            runValues.fadeTick = now + kFadeStepMs;
        }
        const int32_t alpha = runValues.fadeAlpha > 0 ? runValues.fadeAlpha : kFadedAlpha;
        cross->SetColor(255, 255, 255, static_cast<uint8_t>(alpha));
    }
    graphics.DrawSprite(*cross);
}

void CTitleSequence::RenderPhaseTwo(CDirectGraphics8& graphics, uint32_t now) {
    // The flag is in the run values, so the incoming sound plays once per run.
    if (!runValues.phaseTwoStarted) {
        frameTimer = now + kFirstFrameMs;
        frameIndex = 0;
        if (audio && incoming) audio->PlaySound(*incoming);
        runValues.phaseTwoStarted = true;
    }
    // Frame 0 is held 1000 ms and each later frame 100 ms, so frame 9 appears about 1900 ms into
    // phase two; after that the timer only renews every 5000 ms.
    if (Tick::Passed(frameTimer, now)) {
        if (frameIndex < kSwordFrames - 1) {
            frameTimer = now + kFrameMs;
            ++frameIndex;
        } else {
            frameTimer = now + kHoldLastFrameMs;  // the last frame stays
        }
    }
    if (point) {
        // One reused 1 x 1 sprite per logo point; no texture is built from the logo.
        for (int row = 0; row < kLogoRows; ++row) {
            const LogoEntry* entries = &logo[static_cast<size_t>(row) * kLogoColumns];
            for (int column = 0; column < kLogoColumns; ++column) {
                if (entries[column][1] == 0) continue;
                // Entry (row, column) is drawn at (column + 100, row + 200).
                point->SetPosition(static_cast<float>(column + kLogoX), static_cast<float>(row + kLogoY));
                graphics.DrawSprite(*point);
            }
        }
    }
    if (CSprite* frame = swordFrames[static_cast<size_t>(frameIndex)].get()) {
        frame->SetPosition(kSwordX, kSwordY);
        graphics.DrawSprite(*frame);
    }
}
