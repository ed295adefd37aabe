#include <fstream>

#include "engine/Button.h"
#include "engine/Text.h"
#include "shell/SaveFailureToast.h"
#include "shell/ShellFixture.h"

namespace shell_test {
namespace {

using SaveFailureToastTest = ShellFixture;

namespace fs = std::filesystem;

TEST_F(SaveFailureToastTest, AFailingSaveIsShownInPersianWhilePlayGoesOnAndTheRetryKeepsTheWin) {
    const std::string toast = "Game/Canvas/SaveToast";
    EXPECT_FALSE(Shown(toast));
    const fs::path dir = t.engine.DataDir();
    const fs::path moved = dir.string() + ".moved";
    // The data directory stops taking writes (a full disk, a read-only mount): in its place stands a file.
    fs::rename(dir, moved);
    { std::ofstream(dir) << "in the way"; }
    t.engine.GetLog().SetSink(nullptr);

    StartAndSolve(LevelType::Words, 1);
    t.Frames(2);
    EXPECT_TRUE(Shown(toast));
    EXPECT_EQ(At(toast + "/MessageTxt/Txt").GetComponent<engine::Text>()->GetText(), SaveFailureToast::Message);
    EXPECT_TRUE(t.engine.Prefs().Status().failing);
    // The win stands in memory and play goes on: the toast takes no click, the win dialog's button still does.
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "2");
    engine::Button* under = t.engine.HitTest(At(toast).WorldRect().Center());
    EXPECT_TRUE(!under || under->Object().Path().rfind(toast, 0) != 0) << under->Object().Path();
    EXPECT_TRUE(MessageManager::Instance().IsShown(MessageManager::Message::YouWin));

    fs::remove(dir);
    fs::rename(moved, dir);
    t.Seconds(1.5);
    EXPECT_FALSE(Shown(toast));
    EXPECT_FALSE(t.engine.Prefs().Status().pending);
    engine::Log quiet;
    quiet.SetSink(nullptr);
    EXPECT_EQ(engine::PlayerPrefs(t.engine.Prefs().File(), quiet).Entries(), t.engine.Prefs().Entries());
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "205");
}

} // namespace
} // namespace shell_test
