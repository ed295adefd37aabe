/*
 * Checks sdl::AudioMixer at three levels: Mix on hand-made sample buffers, LoadClip on the wav
 * files of the assets folder, and whole mixers that open an output under a chosen SDL_AUDIODRIVER.
 * That variable belongs to the whole process and has to be set before a mixer is constructed. The
 * two tests that force a driver put the old value back at the end. What a mixer reports is read
 * from an engine::Log that has no sink.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/sdl/AudioMixer.h"
#include "support/TestEngine.h"

using sdl::AudioMixer;

TEST(AudioMixerTest, OverlappingVoicesAddUpAndEachEndsWithItsClip) {
    std::vector<float> long_(10, 0.25f), short_(4, 0.5f);
    // A voice points at its samples, so the clips have to outlive the list.
    std::vector<AudioMixer::Voice> voices = {{&long_, 0}, {&short_, 0}};
    float out[6];
    // Samples 0 to 3 hold both clips, 0.25 + 0.5 = 0.75; from sample 4 on only the long one is
    // left.
    AudioMixer::Mix(voices, out, 6);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], 0.75f) << i;
    EXPECT_FLOAT_EQ(out[4], 0.25f);
    ASSERT_EQ(voices.size(), 1u); // the short clip has ended
    // Six of the long clip's ten samples are used, so this call gets the last four. out[4] must be
    // written as 0, not keep the 0.25 of the call before.
    AudioMixer::Mix(voices, out, 6);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], 0.25f) << i;
    EXPECT_FLOAT_EQ(out[4], 0);
    EXPECT_TRUE(voices.empty());
    // Many loud voices at once never leave full scale.
    std::vector<float> loud(4, 0.9f);
    voices = {{&loud, 0}, {&loud, 0}, {&loud, 0}};
    AudioMixer::Mix(voices, out, 4);
    // The sum is 3 × 0.9 = 2.7, which has to be held at 1.0.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioMixerTest, TheNineClipsLoadAsShortStereoSoundsAtTheMixersRate) {
    const char* names[] = {"Button",      "Select",    "Remove", "Clear",     "LevelWin",
                           "WrongAnswer", "OpenChest", "Coin",   "RewardCoin"};
    for (const char* name : names) {
        std::string error;
        auto path = testing_support::AssetsDir() / "sounds" / (std::string(name) + ".wav");
        std::vector<float> clip = AudioMixer::LoadClip(path, error);
        EXPECT_EQ(error, "") << name;
        // The clip's size counts the samples of all channels together, so it is divided by the
        // channels before the rate.
        double seconds = static_cast<double>(clip.size()) / AudioMixer::Channels / AudioMixer::SampleRate;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 1.5) << name;
        float peak = 0;
        for (float s : clip) peak = std::max(peak, std::abs(s));
        // Audible, with room for a few clips to overlap.
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LT(peak, 0.6f) << name;
    }
    std::string error;
    EXPECT_TRUE(AudioMixer::LoadClip("/nonexistent/Button.wav", error).empty());
    EXPECT_NE(error, "");
}

TEST(AudioMixerTest, WithoutAnOutputTheGameIsSilentAndSaysSoOnce) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because a later setenv may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log log;
    log.SetSink(nullptr);
    {
        // The inner scope destroys the mixer before the variable is restored and the log is read.
        // The log is declared outside it because the mixer is handed a reference to it.
        AudioMixer mixer({testing_support::AssetsDir() / "sounds" / "Button.wav", "/nonexistent/Other.wav"}, log);
        EXPECT_FALSE(mixer.HasDevice());
        // With two clips given, 0 and 1 are valid numbers while 5 and -1 are out of range; none
        // may count as playing.
        for (int clip : {0, 1, 5, -1}) mixer.Play(clip);
        EXPECT_EQ(mixer.PlayingCount(), 0u);
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    // One line in all: neither the missing second clip nor the four Play calls may add another.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("silent"), std::string::npos) << log.Lines()[0];
}

TEST(AudioMixerTest, ClipsPlayOverEachOtherOnARealDevice) {
    // The dummy driver stands in for a sound card when the tests run without one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log log;
    log.SetSink(nullptr);
    auto dir = testing_support::AssetsDir() / "sounds";
    // The longest clips, so none can end before it is counted.
    AudioMixer mixer({dir / "LevelWin.wav", dir / "OpenChest.wav"}, log);
    if (!mixer.HasDevice()) GTEST_SKIP() << "no audio driver here";
    mixer.Play(0);
    mixer.Play(1);
    mixer.Play(1);
    EXPECT_EQ(mixer.PlayingCount(), 3u);
    // Asks for five voices more than the limit, on top of the three already started.
    for (std::size_t i = 0; i < AudioMixer::MaxVoices + 5; ++i) mixer.Play(0);
    EXPECT_LE(mixer.PlayingCount(), AudioMixer::MaxVoices);
}

TEST(AudioMixerTest, ABackgroundOpeningPlaysOnlyOnceOpenAndLogsOnTheGamesThread) {
    auto dir = testing_support::AssetsDir() / "sounds";
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        engine::Log log;
        log.SetSink(nullptr);
        AudioMixer mixer({dir / "LevelWin.wav"}, log, AudioMixer::Opening::InBackground);
        // The opening runs in the background, so its outcome is only settled, and fit to check,
        // after this wait.
        mixer.WaitUntilOpen();
        bool silent = std::string(driver) != "dummy";
        EXPECT_EQ(mixer.HasDevice(), !silent) << driver;
        mixer.Play(0);
        EXPECT_EQ(mixer.PlayingCount(), silent ? 0u : 1u) << driver;
        ASSERT_EQ(log.Lines().size(), silent ? 1u : 0u) << driver;
        if (silent) {
            EXPECT_NE(log.Lines()[0].find("silent"), std::string::npos);
        }
        mixer.Idle(); // a second look logs nothing more
        EXPECT_EQ(log.Lines().size(), silent ? 1u : 0u) << driver;
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
