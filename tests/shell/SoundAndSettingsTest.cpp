/*
 * These tests check which sound clip and which vibration each game event gives, and how the two
 * switches in the settings control, store and restore them. Recording services take the place of
 * the real audio and vibration, and draining one returns what it has gathered and empties it, so
 * each drain covers the time since the last. The settings read their stored values on start, and
 * each button press changes the live switch, its icon and the stored text together. The last test
 * rebuilds the engine on the same data directory to show that the stored values outlive a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/Crypto.h"
#include "platform/CryptoError.h"
#include "shell/GameSettings.h"
#include "feedback/HapticManager.h"
#include "feedback/SoundManager.h"
#include "puzzle/Answer.h"
#include "puzzle/AnswerManager.h"
#include "ShellFixture.h"

namespace {

using shell_test::ShellFixture;
using Kind = platform::HapticService::Kind;

struct SoundAndSettingsTest : ShellFixture {
    SoundManager& Sound() { return SoundManager::Instance(); }
    GameSettings& Settings() { return GameSettings::Instance(); }
};

// One sound operation with the clip index and the vibrations expected from it. An empty vibration
// list means that the sound must give none.
struct SoundCase {
    const char* name;
    void (SoundManager::*play)();
    int clip;
    std::vector<Kind> haptic;
};

// The names double as the expected results of the name lookup, so each must match its clip index
// exactly. A new sound needs a row here to be covered.
const SoundCase kSounds[] = {
    {"Button", &SoundManager::PlayButton, 0, {}},
    {"Select", &SoundManager::PlaySelect, 1, {}},
    {"Remove", &SoundManager::PlayRemove, 2, {}},
    {"Clear", &SoundManager::PlayClear, 3, {}},
    {"LevelWin", &SoundManager::PlayLevelWin, 4, {Kind::Success}},
    {"WrongAnswer", &SoundManager::PlayWrongAnswer, 5, {Kind::HeavyImpact}},
    {"OpenChest", &SoundManager::PlayOpenChest, 6, {Kind::MediumImpact}},
    {"Coin", &SoundManager::PlayCoin, 7, {Kind::LightImpact}},
    {"RewardCoin", &SoundManager::PlayRewardCoin, 8, {}},
};

TEST_F(SoundAndSettingsTest, EachSoundPlaysItsClipAndTheEventSoundsVibrate) {
    struct Switches {
        bool sound, haptic;
    };
    // All four combinations are tried because the switches must not affect each other: with sound
    // off and vibration on, a level win still gives its vibration.
    for (Switches sw : {Switches{true, true}, Switches{false, true}, Switches{true, false}, Switches{false, false}}) {
        Sound().SoundStatus = sw.sound;
        HapticManager::Instance().HapticStatus = sw.haptic;
        for (const SoundCase& c : kSounds) {
            (Sound().*c.play)();
            // Both recordings are emptied after every single sound, so each comparison sees the
            // result of one call only.
            std::vector<int> clips = audio.Drain();
            std::vector<Kind> kinds = haptics.Drain();
            EXPECT_EQ(clips, sw.sound ? std::vector<int>{c.clip} : std::vector<int>{}) << c.name;
            EXPECT_EQ(kinds, sw.haptic ? c.haptic : std::vector<Kind>{}) << c.name << " sound " << sw.sound;
            EXPECT_EQ(SoundManager::SoundName(c.clip), c.name);
        }
    }
}

TEST_F(SoundAndSettingsTest, HapticKindsHaveTheGamesNames) {
    struct Case {
        void (HapticManager::*give)();
        Kind kind;
        const char* name;
    };
    // The vibrations are asked for directly here, without a sound, including the selection tick
    // that none of the sounds above gives.
    HapticManager& h = HapticManager::Instance();
    for (const Case& c :
         {Case{&HapticManager::Click, Kind::Selection, "Click"}, Case{&HapticManager::Coin, Kind::LightImpact, "Coin"},
          Case{&HapticManager::Chest, Kind::MediumImpact, "Chest"},
          Case{&HapticManager::Wrong, Kind::HeavyImpact, "Wrong"},
          Case{&HapticManager::LevelWin, Kind::Success, "LevelWin"}}) {
        (h.*c.give)();
        EXPECT_EQ(haptics.Drain(), std::vector<Kind>{c.kind});
        EXPECT_EQ(HapticManager::KindName(c.kind), c.name);
    }
}

TEST_F(SoundAndSettingsTest, FirstRunStoresBothSwitchesOnAndShowsThePersianVersion) {
    // Nothing has been stored by the test itself, so these values come from the start of the
    // settings on fresh data.
    EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::SoundKey), "1");
    EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::HapticKey), "1");
    EXPECT_TRUE(Sound().SoundStatus);
    EXPECT_TRUE(HapticManager::Instance().HapticStatus);
    EXPECT_EQ(Settings().SoundImage->sprite, Settings().SoundIconOn);
    EXPECT_EQ(Settings().HapticImage->sprite, Settings().HapticIconOn);
    EXPECT_EQ(Settings().versionTxt->text, "۱.۰.۰");
}

TEST_F(SoundAndSettingsTest, SwitchesToggleTheStoredValueAndTheIcon) {
    Settings().SoundBtn();
    EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::SoundKey), "0");
    EXPECT_FALSE(Sound().SoundStatus);
    EXPECT_EQ(Settings().SoundImage->sprite, Settings().SoundIconOff);
    // A sound is asked for after switching off to show that the switch silences playback, not just
    // the icon.
    Sound().PlayButton();
    EXPECT_TRUE(audio.Drain().empty());
    Settings().SoundBtn();
    EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::SoundKey), "1");
    EXPECT_TRUE(Sound().SoundStatus);

    Settings().HapticBtn();
    EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::HapticKey), "0");
    // The order matters: the switch goes off before any tick could be given, and comes on before
    // the tick that confirms it.
    EXPECT_TRUE(haptics.Drain().empty()) << "switching vibration off gives nothing";
    EXPECT_EQ(Settings().HapticImage->sprite, Settings().HapticIconOff);
    Settings().HapticBtn();
    EXPECT_EQ(haptics.Drain(), std::vector<Kind>{Kind::Selection}) << "switching it on gives one tick";
}

TEST_F(SoundAndSettingsTest, AnyStoredValueButOneCountsAsOffAndThePressStoresOne) {
    // The value "11" is among these because it begins with the right digit: only the whole text
    // "1" counts as on.
    for (const char* stored : {"", "0", "yes", "11"}) {
        SafePlayerPrefs::SetString(GameSettings::SoundKey, stored);
        // Starting the settings again makes them read the changed value, as a new run would.
        Settings().Start();
        EXPECT_FALSE(Sound().SoundStatus) << stored;
        Settings().SoundBtn();
        EXPECT_EQ(SafePlayerPrefs::GetString(GameSettings::SoundKey), "1") << stored;
    }
}

// A switch whose stored value this store did not write (a damaged file) reads as off, and pressing the button
// writes a good "1" over it.
TEST_F(SoundAndSettingsTest, AnUnreadableStoredSwitchCountsAsOffAndThePressStoresOne) {
    // The status is a function rather than a value, because it has to be read again after the
    // start and once more after the press.
    struct Case {
        const char* key;
        std::function<bool()> status;
        void (GameSettings::*press)();
    };
    const Case cases[] = {
        {GameSettings::SoundKey, [] { return SoundManager::Instance().SoundStatus; }, &GameSettings::SoundBtn},
        {GameSettings::HapticKey, [] { return HapticManager::Instance().HapticStatus; }, &GameSettings::HapticBtn},
    };
    const std::string pass = t.engine.GetSettings().Get("PassPhrase");
    for (const Case& c : cases) {
        // The damaged text is written past the protected store, straight into the underlying one.
        // The key has to be enciphered with the game's own pass phrase, or the text would land
        // under an entry that the settings never read.
        t.engine.Prefs().SetString(platform::Crypto::EncipherText(c.key, pass), "not*a*stored*value");
        // This guards the test itself: reading must really fail here, or the checks below would
        // say nothing about damaged values.
        ASSERT_THROW(SafePlayerPrefs::GetString(c.key), platform::CryptoError) << c.key;
        // The failed read must not escape from the start, which has to end with the switch off.
        Settings().Start();
        EXPECT_FALSE(c.status()) << c.key;
        (Settings().*c.press)();
        EXPECT_EQ(SafePlayerPrefs::GetString(c.key), "1") << c.key;
        EXPECT_TRUE(c.status()) << c.key;
    }
}

TEST_F(SoundAndSettingsTest, WithoutNetworkSupportOpensTheInternetNotice) {
    // The network is cut before the press, since the button picks between support and the notice
    // at that moment.
    network.SetReachable(false);
    Settings().SupportBtn();
    t.Frames(1);
    EXPECT_TRUE(MessageManager::Instance().IsShown(MessageManager::Message::Internet));
}

TEST_F(SoundAndSettingsTest, WinWithSoundOffStillVibrates) {
    Settings().SoundBtn();
    StartAndSolve(LevelType::Words, 1);
    std::vector<int> clips = audio.Drain();
    // The recording spans the whole solving of the level, so the button presses must be silent as
    // well as the win.
    EXPECT_TRUE(clips.empty());
    std::vector<Kind> kinds = haptics.Drain();
    // The success vibration is searched for and not compared as a whole list, so other vibrations
    // given during play do not matter here.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), Kind::Success), kinds.end());
}

TEST_F(SoundAndSettingsTest, PlayingALevelMakesItsSounds) {
    LevelManager::Instance().StartLevel(1);
    const auto& trueButtons = GameManager::Instance().TrueInputButtons();
    const auto& decoys = GameManager::Instance().OtherInputButtons();
    // The board has as many cells as there are true buttons, so at least that many decoys are
    // needed to fill it with wrong pieces.
    ASSERT_GE(decoys.size(), trueButtons.size());
    decoys[0]->Button();
    EXPECT_EQ(audio.Drain(), std::vector<int>{1}) << "a piece placed plays the select sound";
    // Taking the piece out empties the board again and frees decoy 0, so the loop below can start
    // from the first decoy once more.
    AnswerManager::Instance().AnswerList()[0]->ClearAnswerBtn();
    EXPECT_EQ(audio.Drain(), std::vector<int>{2}) << "a piece taken out plays the remove sound";
    for (std::size_t i = 0; i < trueButtons.size(); ++i) decoys[i]->Button();
    std::vector<int> clips = audio.Drain();
    // Each placement also records a select sound, so only the wrong clip is counted. Once means
    // that the board is judged when it becomes full and not after each piece.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), 5), 1) << "a wrong full board plays the wrong sound once";
    // The vibrations are drained for the first time here, so this also proves that placing and
    // removing pieces gave none.
    EXPECT_EQ(haptics.Drain(), std::vector<Kind>{Kind::HeavyImpact});
}

// The switches are stored on disk, so a new run of the game on the same data starts with them.
TEST(SettingsRestartTest, SwitchesSurviveARestart) {
    testing_support::TempDir dir;
    // Each call builds an engine, runs the body inside it and destroys it on return, so nothing
    // but the files in the directory passes from one run to the next. The singletons used in a
    // body are valid only during that call.
    auto run = [&dir](const std::function<void()>& body) {
        engine::Engine engine(testing_support::TestEngine::Options(dir.Path(), 1, "2026-03-20 10:00:00", 210));
        platform::RecordingHaptics haptics;
        // The vibration service is provided before the scene is loaded, so the scene's components
        // find it from their start.
        engine.GetServices().Provide<platform::HapticService>(&haptics);
        GameScene::Register(engine);
        engine.LoadScene(GameScene::Name);
        engine.Frame(1.0 / 60);
        body();
    };
    run([] {
        EXPECT_TRUE(SoundManager::Instance().SoundStatus);
        GameSettings::Instance().SoundBtn();
        GameSettings::Instance().HapticBtn();
    });
    run([] {
        EXPECT_FALSE(SoundManager::Instance().SoundStatus);
        EXPECT_FALSE(HapticManager::Instance().HapticStatus);
        // Only vibration is switched back here. The third run must then find sound off and
        // vibration on, which shows that each switch is stored under its own key.
        GameSettings::Instance().HapticBtn();
    });
    run([] {
        EXPECT_FALSE(SoundManager::Instance().SoundStatus);
        EXPECT_TRUE(HapticManager::Instance().HapticStatus);
    });
}

} // namespace
