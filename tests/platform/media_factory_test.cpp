// The media factory: pictures at their drawn size and alpha, sounds ready to play, and the quiet
// fallbacks every layer relies on.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/media_factory.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// The fixture opens a headless window with the dummy sound driver. It then records how many
// texture failures are already logged, so a test counts only its own.
class MediaFactoryTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        UseDummySoundDriver();
        OpenWindow();
        failedAtStart = LoggedFailures();  // the engine's own cursor is not in the test's folder
    }
    // This is the number of "FAIL TO LOAD TEXTURE" lines written since SetUp.
    int FailedLoads() { return LoggedFailures() - failedAtStart; }
    // Counts each occurrence of the marker in the graphics log. Each search resumes one character
    // after the previous match.
    int LoggedFailures() {
        const std::string log = ReadWorkingFile("CDirectGraphics8 Log.txt");
        int count = 0;
        for (size_t at = log.find("FAIL TO LOAD TEXTURE"); at != std::string::npos;
             at = log.find("FAIL TO LOAD TEXTURE", at + 1))
            ++count;
        return count;
    }
    int failedAtStart = 0;
};

// The alpha becomes the top byte of an otherwise white colour: 120 is 0x78, giving 0x78FFFFFF. The
// bounds follow the requested 40 × 20, not the 8 × 8 file. Leaving out the alpha gives 255.
TEST_F(MediaFactoryTest, PictureIsUntintedAtItsSizeAndAlpha) {
    WriteSolidPicture("Graphics\\Test\\Red.bmp", 8, 8, 0xFF0000);
    struct Case {
        uint8_t alpha;
        uint32_t color;
    };
    for (const Case& c : {Case{255, 0xFFFFFFFF}, Case{120, 0x78FFFFFF}}) {
        auto picture = LoadPicture(&Graphics(), 40, 20, "Graphics\\Test\\Red.bmp", c.alpha);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->HasPicture());
        EXPECT_EQ(picture->Color(), c.color);
        EXPECT_EQ(picture->Left(), 0);
        EXPECT_EQ(picture->Top(), 0);
        EXPECT_EQ(picture->Right(), 40);
        EXPECT_EQ(picture->Bottom(), 20);
    }
    EXPECT_EQ(LoadPicture(&Graphics(), 40, 20, "Graphics\\Test\\Red.bmp")->Color(), 0xFFFFFFFFu);
    EXPECT_EQ(FailedLoads(), 0);
}

// A missing file still gives a picture object, with no picture in it, and logs one failure. A null
// device gives nullptr and logs nothing more.
TEST_F(MediaFactoryTest, MissingPictureIsBlankAndLoggedOnceAndNoDeviceGivesNone) {
    auto blank = LoadPicture(&Graphics(), 40, 20, "Graphics\\Test\\Missing.bmp");
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->HasPicture());
    EXPECT_EQ(FailedLoads(), 1);
    EXPECT_EQ(LoadPicture(nullptr, 40, 20, "Graphics\\Test\\Missing.bmp"), nullptr);
    EXPECT_EQ(FailedLoads(), 1);
}

// A missing sound file still yields a sound object. It reports not loaded, and playing it starts
// nothing.
TEST_F(MediaFactoryTest, SoundIsReadyToPlayAndSilentWithoutItsFile) {
    WriteSound("Sounds\\Test.wav");
    auto sound = LoadPreparedSound(Engine().audio.get(), "Sounds\\Test.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsLoaded());
    Engine().audio->PlaySound(*sound);
    EXPECT_EQ(PlayingCount(sound.get()), 1);

    auto silent = LoadPreparedSound(Engine().audio.get(), "Sounds\\Missing.wav");
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->IsLoaded());
    Engine().audio->PlaySound(*silent);
    EXPECT_EQ(PlayingCount(silent.get()), 0);
    // Without a device the sound is still made, so a screen can hold it all the same.
    EXPECT_NE(LoadPreparedSound(nullptr, "Sounds\\Test.wav"), nullptr);
}

}  // namespace
