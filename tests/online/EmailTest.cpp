/*
 * Checks the mails a player can send from the game, from the mailto encoding up to the buttons.
 * The encoder is tested alone, then the subject and body of the four mails, and last the addresses
 * that reach a recording opener when the shell's buttons are pressed. The correcting mail depends
 * on the level in play, so a level has to be started before it is built.
 */
#include "online/EmailManager.h"
#include "online/OnlineFixture.h"
#include "online/OpenEmail.h"
#include "puzzle/EmojiUtility.h"
#include "puzzle/GameManager.h"
#include "puzzle/LevelManager.h"
#include "shell/GameSettings.h"
#include "shell/UiManager.h"
#include "storage/SafePlayerPrefs.h"

namespace online_test {
namespace {

using Message = MessageManager::Message;

TEST(OpenEmail, SubjectAndBodyArePercentEncodedUtf8WithCrLfLineBreaks) {
    // A space becomes %20 and a real plus sign %2B, so the two cannot be confused. The single line
    // feed becomes %0D%0A.
    EXPECT_EQ(OpenEmail::Address("support@pendori.example", "a b&c", "x?y#z\n=%+"),
              "mailto:support@pendori.example?subject=a%20b%26c&body=x%3Fy%23z%0D%0A%3D%25%2B");
    // Letters outside ASCII are encoded byte by byte in UTF-8, so the first letter, two bytes
    // long, gives %D8%B3. An empty body still leaves its name in the address.
    EXPECT_EQ(OpenEmail::Address("a@b.c", "سلام", ""), "mailto:a@b.c?subject=%D8%B3%D9%84%D8%A7%D9%85&body=");
    // A line break already sent as CR LF is not doubled.
    EXPECT_EQ(OpenEmail::Address("a@b.c", "", "1\r\n2"), "mailto:a@b.c?subject=&body=1%0D%0A2");
}

using EmailTest = OnlineFixture;

TEST_F(EmailTest, TheFourMailsCarryTheirSubjectsAndBodies) {
    // Ends with a line break, so the text that follows it in a mail begins on a line of its own.
    const std::string info = "ThinkPad X1 + Linux 6.1.0 x86_64 + 1.0.0 + Myket\n";
    EXPECT_EQ(EmailManager::GetSystemInfo(t.engine), info);
    auto support = EmailManager::SupportMail(t.engine);
    EXPECT_EQ(support.subject, "Pendori - پشتیبانی");
    EXPECT_EQ(support.body, info + "لطفا متن مورد نظر خود را در این بخش وارد نمایید:\n");
    auto store = EmailManager::StoreMail(t.engine);
    EXPECT_EQ(store.subject, "Pendori - خرید");
    // rfind with position 0 tests for a prefix: the body has to begin with the system info, and
    // what follows is left open.
    EXPECT_EQ(store.body.rfind(info, 0), 0u);
    auto newLevel = EmailManager::NewLevelMail(t.engine);
    EXPECT_EQ(newLevel.subject, "Pendori - مرحله جدید بخش کلمات");
    EXPECT_EQ(newLevel.body.find("ThinkPad"), std::string::npos) << "the proposal carries no system info";

    // Stored before the level is started, because proverbs are still closed at the default
    // progress. A value of 13 means that 12 levels are completed.
    SafePlayerPrefs::SetString("WordsLevel", "13"); // proverbs open after 12 completed words levels
    LevelManager::Instance().levelType(LevelType::Proverbs);
    LevelManager::Instance().gameMode(GameMode::Words);
    LevelManager::Instance().StartLevel(1);
    auto correcting = EmailManager::CorrectingLevelMail(t.engine);
    EXPECT_EQ(correcting.subject, "Pendori - تصحیح مرحله بخش ضرب المثل مرحله 1");
    EXPECT_EQ(correcting.body.rfind("مرحله: ", 0), 0u);
    EXPECT_NE(correcting.body.find("\nلطفا اگر پیشنهادی"), std::string::npos);
    // The first line break has to come later than the end of the label, which proves that
    // something stands between them. The check before this one ensures that there is a line break
    // at all.
    EXPECT_GT(correcting.body.find('\n'), std::string("مرحله: ").size()) << "the level's emojis follow";
}

TEST_F(EmailTest, TheShellsButtonsOpenTheMailsAndTheNetworkCheckedOnesOpenInternetInstead) {
    UiManager& ui = UiManager::Instance();
    LevelManager::Instance().StartLevel(1);
    // Without emojis the correcting mail's expected body below would match while showing nothing
    // about them.
    ASSERT_FALSE(GameManager::Instance().CurrentLevel().Emojis.empty());
    network.SetReachable(false);
    ui.CorrectingLevel();
    ui.NewLevelBtn();
    GameSettings::Instance().SupportBtn();
    t.Frames(2);
    EXPECT_TRUE(DialogShown(Message::Internet));
    EXPECT_TRUE(opener.Opened().empty());
    // Still offline here, and this is the first address to be opened. It keeps index 0, so the
    // three buttons pressed later fill 1 to 3 in the order of the calls.
    ui.StoreSupport(); // the store's support makes no network test
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0],
              OpenEmail::Address("support@pendori.example", EmailManager::StoreMail(t.engine).subject,
                                 EmailManager::StoreMail(t.engine).body));
    network.SetReachable(true);
    GameSettings::Instance().SupportBtn();
    ui.NewLevelBtn();
    ui.CorrectingLevel();
    ASSERT_EQ(opener.Opened().size(), 4u);
    // Written out already encoded instead of being passed through Address, so that this comparison
    // does not depend on the encoder it tests.
    const std::string info = "ThinkPad%20X1%20%2B%20Linux%206.1.0%20x86_64%20%2B%201.0.0%20%2B%20Myket%0D%0A";
    // The mail program receives exactly these, with Words level 1 on the board.
    EXPECT_EQ(opener.Opened()[1],
              "mailto:support@pendori.example?subject=Pendori%20-%20%D9%BE%D8%B4%D8%AA%DB%8C%D8%A8%D8%A7%D9%86%DB%8C"
              "&body=" +
                  info +
                  "%D9%84%D8%B7%D9%81%D8%A7%20%D9%85%D8%AA%D9%86%20%D9%85%D9%88%D8%B1%D8%AF%20%D9%86%D8%B8%D8%B1%20"
                  "%D8%AE%D9%88%D8%AF%20%D8%B1%D8%A7%20%D8%AF%D8%B1%20%D8%A7%DB%8C%D9%86%20%D8%A8%D8%AE%D8%B4%20"
                  "%D9%88%D8%A7%D8%B1%D8%AF%20%D9%86%D9%85%D8%A7%DB%8C%DB%8C%D8%AF%3A%0D%0A");
    EXPECT_EQ(opener.Opened()[2], OpenEmail::Address("support@pendori.example", "Pendori - مرحله جدید بخش کلمات",
                                                     EmailManager::NewLevelMail(t.engine).body));
    EXPECT_EQ(
        opener.Opened()[3],
        OpenEmail::Address("support@pendori.example", "Pendori - تصحیح مرحله بخش کلمات مرحله 1",
                           "مرحله: " + EmojiUtility::ToEmojiString(GameManager::Instance().CurrentLevel().Emojis) +
                               "\nلطفا اگر پیشنهادی برای اصلاح این مرحله دارید، در این بخش بنویسید:\n"));
    // A raw line break may not be left in the address; the ones in the body must have been
    // encoded.
    EXPECT_EQ(opener.Opened()[3].find('\n'), std::string::npos);
}

} // namespace
} // namespace online_test
