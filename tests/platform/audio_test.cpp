/*
 * Exercises CDirectAudio8 and CSound on SDL audio inside the headless fixture. It covers
 * overlapping playback, sounds that end, more plays than channels, real mixed output captured with
 * SDL's disk driver, running silent without a device, and how missing or damaged sound files are
 * reported. Test sounds are WAV tones written under the fixture's folder and loaded by their
 * backslash game names. Sounds end on the mixer's own thread, so tests that need a sound to finish
 * poll with WaitUntilSilent. TearDown puts back the dummy driver after every test, so a driver
 * hint never reaches a later test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "core/paths.h"
#include "platform/audio.h"
#include "tests/support/platform/platform_fixture.h"

namespace {

// Writes a 16-bit mono sine tone as a ".wav" file.
void WriteTone(const std::string& path, int milliseconds, int frequency = 440) {
    const int rate = 22050;
    // For example, 40 ms at 22050 Hz is 882 samples, and 3000 ms is 66150.
    const int samples = rate * milliseconds / 1000;
    std::vector<int16_t> data(samples);
    for (int i = 0; i < samples; ++i) {
        // A peak of 12000 stays well above the 4000 that PlayedSoundsAreReallyMixed counts as
        // loud.
        data[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * frequency * i / rate));
    }
    // The lambdas write the value's bytes in memory order, which matches WAV's little-endian
    // fields on little-endian hosts.
    auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    Paths::CreateParentFolders(path);
    std::ofstream out(path, std::ios::binary);
    // Each 16-bit mono sample takes two bytes. The RIFF size is 36 plus the data bytes, so 882
    // samples give 1764 data bytes and a RIFF size of 1800.
    const uint32_t bytes = static_cast<uint32_t>(samples * 2);
    out.write("RIFF", 4), u32(out, 36 + bytes), out.write("WAVEfmt ", 8);
    // The fmt chunk is 16 bytes long: PCM format 1, one channel, 22050 Hz, a byte rate of 44100,
    // block align 2 and 16 bits per sample.
    u32(out, 16), u16(out, 1), u16(out, 1), u32(out, rate), u32(out, rate * 2), u16(out, 2), u16(out, 16);
    out.write("data", 4), u32(out, bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

// The mixer runs on its own thread in real time; this waits for it, up to a limit.
bool WaitUntilSilent(const CDirectAudio8& audio, const CSound& sound, int limitMs = 5000) {
    // Polls every 5 ms. With the default limit it gives up after 1000 checks and returns false
    // instead of hanging the test.
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (!audio.IsSoundPlaying(sound)) return true;
        SDL_Delay(5);
    }
    return false;
}

class AudioTest : public HeadlessTest {
protected:
    void UseAudioDriver(const char* driver) {
        // SDL_HINT_OVERRIDE makes this hint win over an environment setting. Every test that
        // changes the driver does so before it constructs CDirectAudio8.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    // The driver chosen by a test must not follow the tests run after it in the same process.
    void TearDown() override {
        UseAudioDriver("dummy");
        HeadlessTest::TearDown();
    }
};

TEST_F(AudioTest, SoundsOverlapAndStopAllSilencesEveryOne) {
    WriteTone(folder + "Sounds/Long.wav", 3000);
    WriteTone(folder + "Sounds/Other.wav", 3000, 660);
    CDirectAudio8 audio(64);
    ASSERT_TRUE(audio.IsReady());
    CSound first, second;
    ASSERT_TRUE(first.LoadSound("Sounds\\Long.wav"));
    ASSERT_TRUE(second.LoadSound("Sounds\\Other.wav"));
    audio.PrepareSound(first);
    audio.PrepareSound(second);
    EXPECT_FALSE(audio.IsSoundPlaying(first));
    EXPECT_TRUE(audio.PlaySound(first));
    EXPECT_TRUE(audio.PlaySound(first));  // a second copy over the first
    audio.PlaySound(second);
    // PlayingCount counts copies, so the two overlapping plays of first both count, apart from
    // second.
    EXPECT_EQ(audio.PlayingCount(first), 2);
    EXPECT_TRUE(audio.IsSoundPlaying(second));
    EXPECT_TRUE(audio.StopAllSounds());
    EXPECT_FALSE(audio.IsSoundPlaying(first));
    EXPECT_FALSE(audio.IsSoundPlaying(second));
}

TEST_F(AudioTest, ASoundThatHasEndedIsNoLongerPlaying) {
    WriteTone(folder + "Sounds/Short.wav", 40);
    WriteTone(folder + "Sounds/Long.wav", 3000);
    CDirectAudio8 audio(64);
    CSound shortSound, longSound;
    ASSERT_TRUE(shortSound.LoadSound("Sounds\\Short.wav"));
    ASSERT_TRUE(longSound.LoadSound("Sounds\\Long.wav"));
    audio.PlaySound(longSound);
    audio.PlaySound(shortSound);
    // The 40 ms tone must end well within the 5 s limit while the 3 s tone is still playing.
    EXPECT_TRUE(WaitUntilSilent(audio, shortSound));
    // The channel still remembers the short sound; the long one plays on.
    EXPECT_TRUE(audio.IsSoundPlaying(longSound));
    audio.PlaySound(shortSound);  // re-started after it ended, as the river's water sound is
    EXPECT_TRUE(audio.IsSoundPlaying(shortSound));
}

TEST_F(AudioTest, MoreSoundsThanChannelsStillAllPlay) {
    WriteTone(folder + "Sounds/Long.wav", 3000);
    CDirectAudio8 audio(2);
    CSound sound;
    ASSERT_TRUE(sound.LoadSound("Sounds\\Long.wav"));
    for (int i = 0; i < 5; ++i) audio.PlaySound(sound);
    // With only two channels, all five plays of the same sound are still counted as playing.
    EXPECT_EQ(audio.PlayingCount(sound), 5);
}

TEST_F(AudioTest, PlayedSoundsAreReallyMixed) {
    const std::string output = folder + "mixed.raw";
    // SDL's disk driver writes the mixed output to the file named by SDL_DISKAUDIOFILE, and a zero
    // SDL_DISKAUDIODELAY means no pause between writes.
    SDL_setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    UseAudioDriver("disk");
    WriteTone(folder + "Sounds/Tone.wav", 200);
    {
        CDirectAudio8 audio(64);
        ASSERT_TRUE(audio.IsReady());
        CSound sound;
        ASSERT_TRUE(sound.LoadSound("Sounds\\Tone.wav"));
        audio.PrepareSound(sound);
        audio.PlaySound(sound);
        EXPECT_TRUE(WaitUntilSilent(audio, sound));
    }
    std::ifstream file(output, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (file.read(reinterpret_cast<char*>(&sample), 2)) samples.push_back(sample);
    int loud = 0;
    // Counts samples louder than 4000. The tone peaks at 12000, so a silent or near-silent output
    // fails the check for more than 1000 such samples.
    for (int16_t s : samples) loud += std::abs(s) > 4000;
    EXPECT_GT(samples.size(), 44100u * 2 / 10);  // at least a tenth of a second of stereo
    EXPECT_GT(loud, 1000);
}

TEST_F(AudioTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    // SDL does not know this driver name, so audio cannot start. The object reports that through
    // IsReady and its log.
    UseAudioDriver("no-such-driver");
    WriteTone(folder + "Sounds/Tone.wav", 200);
    {
        CDirectAudio8 audio(64);
        EXPECT_FALSE(audio.IsReady());
        CSound sound;
        EXPECT_FALSE(sound.LoadSound("Sounds\\Tone.wav"));
        audio.PrepareSound(sound);
        // Without a device, loading fails, but play and stop still return true and nothing plays,
        // so callers carry on.
        EXPECT_TRUE(audio.PlaySound(sound));
        EXPECT_FALSE(audio.IsSoundPlaying(sound));
        EXPECT_TRUE(audio.StopAllSounds());
    }
    // The single failure line must be the whole audio log.
    EXPECT_EQ(ReadWorkingFile("CDirectAudio8 Log.txt"), "Direct Audio failed to initialize");
}

TEST_F(AudioTest, AMissingSoundIsSilentAndNotLogged) {
    CDirectAudio8 audio(64);
    CSound sound;
    EXPECT_FALSE(sound.LoadSound("Sounds\\Missing.wav"));
    audio.PrepareSound(sound);
    audio.PlaySound(sound);
    EXPECT_FALSE(audio.IsSoundPlaying(sound));
    CSound* none = nullptr;
    // A null CSound pointer is accepted by PlaySound and reported as success.
    EXPECT_TRUE(audio.PlaySound(none));
    // The empty log shows that a missing sound file is not written to the audio log.
    EXPECT_EQ(ReadWorkingFile("CDirectAudio8 Log.txt"), "");
}

// A sound the game carries on without is told once on stderr, so a silent game has a cause; the
// audio log stays as it is.
TEST_F(AudioTest, AMissingOrDamagedSoundIsToldOnceOnStderr) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no file
        const char* told;   // empty: nothing
    };
    // Good is written as a real tone just before the loop, Missing is never written, and Random
    // and Cut are written from their bytes.
    const Case cases[] = {
        {"Good", nullptr, ""},
        {"Missing", nullptr, "is missing"},
        {"Random", "\x13\x99\xF0 not a sound at all", "cannot be read as a sound"},
        {"Cut", "RIFF\x24\x00\x00\x00WAVEfmt ", "cannot be read as a sound"},
    };
    WriteTone(folder + "Sounds/Good.wav", 50);
    CDirectAudio8 audio(64);
    ASSERT_TRUE(audio.IsReady());
    for (const Case& c : cases) {
        const std::string gameName = std::string("Sounds\\") + c.name + ".wav";
        if (c.bytes) {
            std::ofstream file(Paths::Resolve(gameName), std::ios::binary | std::ios::trunc);
            // Written with operator<< on a C string, so a case's bytes stop at its first zero
            // byte.
            file << c.bytes;
        }
        testing::internal::CaptureStderr();
        CSound first, second;
        const bool loaded = first.LoadSound(gameName.c_str());
        second.LoadSound(gameName.c_str());  // loaded again on another screen
        // The same name was loaded twice, yet the expected text holds a single line, so a sound is
        // reported only once.
        const std::string stderrText = testing::internal::GetCapturedStderr();
        // The expected message is the game's prefix, the resolved path, the reason and a newline,
        // or empty for Good.
        const std::string told = *c.told ? "Corvane Chess: " + Paths::Resolve(gameName) + ": " + c.told + "\n" : "";
        EXPECT_EQ(stderrText, told) << c.name;
        // A sound loads exactly when nothing is told.
        EXPECT_EQ(loaded, !*c.told) << c.name;
    }
    EXPECT_EQ(ReadWorkingFile("CDirectAudio8 Log.txt"), "");
}

TEST_F(AudioTest, WithoutAnAudioDeviceGoodSoundsAreNotCalledDamaged) {
    UseAudioDriver("no-such-driver");
    WriteTone(folder + "Sounds/Tone.wav", 50);
    CDirectAudio8 audio(64);
    ASSERT_FALSE(audio.IsReady());
    testing::internal::CaptureStderr();
    CSound sound;
    EXPECT_FALSE(sound.LoadSound("Sounds\\Tone.wav"));
    // With no device even a good file fails to load, but nothing is printed, so only real file
    // problems are told.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
