/*
 * Plays the leaderboard of the whole scene against a web service answered by hand. One opening is
 * an exchange of two steps: OpenLeaderboard posts the player's row, a valid answer to it fills the
 * own row and sets off the fetch of the table, and the table's answer fills the other rows. A test
 * therefore answers the steps in that order and runs frames after an answer before it looks at the
 * panel and the rows. The size of Sent() tells whether a step was taken. The tests of the name
 * dialog at the end reach the same post through a confirmed change of name.
 */
#include <regex>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "online/OnlineFixture.h"
#include "online/UserNameManager.h"
#include "online/UserRow.h"
#include "puzzle/LevelManager.h"
#include "shell/UiManager.h"

namespace online_test {
namespace {

using Message = MessageManager::Message;

struct LeaderBoardTest : OnlineFixture {
    LeaderBoard& Board() { return LeaderBoard::Instance(); }
    std::string Panel() { return Board().ActivePanelName(); }
    bool CloseWorks() { return Board().CloseBtn->interactable; }
    static std::string Text(const engine::Text* t) { return t->GetText(); }
    // A hidden medal reads as the empty string whatever sprite its image still holds, so one
    // comparison tells both whether a medal shows and which one.
    static std::string MedalOf(const UserRow& row) {
        return row.Medal->ActiveSelf() ? row.Medal->GetComponent<engine::Image>()->sprite : "";
    }
    // SetText cuts the text to the field's characterLimit, so a name typed through here has to fit
    // that limit to arrive whole.
    void TypeName(const std::string& name) {
        At("Game/Canvas/Messages/ChangeName/Card/InputName").GetComponent<engine::InputField>()->SetText(name);
    }
};

TEST_F(LeaderBoardTest, FirstStartMakesOneLowerCaseRandomIdAndTheDefaultNameFromIt) {
    std::string id = SafePlayerPrefs::GetString("UserId");
    // The shape of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b. regex_match must match the whole string, so capitals, braces or spaces around it
    // fail.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    // Six characters end before the first hyphen, which stands at index 8: an id starting
    // 3fa9c1d2- gives a name ending in 3fa9c1.
    EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), "کاربر" + id.substr(0, 6));
    // The default name would come out the same from the same id, so only a different stored name
    // can show that a second start leaves it alone.
    SafePlayerPrefs::SetString("UserName", "نام من");
    Restart();
    EXPECT_EQ(SafePlayerPrefs::GetString("UserId"), id);
    EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), "نام من");
}

TEST_F(LeaderBoardTest, WithoutANetworkTheInternetDialogOpensAndNothingIsSent) {
    network.SetReachable(false);
    Board().OpenLeaderboard();
    t.Frames(2);
    EXPECT_TRUE(DialogShown(Message::Internet));
    EXPECT_FALSE(DialogShown(Message::Leaderboard));
    // Sent() counts requests of every kind, the version check a second after the start included,
    // so this holds only while the test stays within that second.
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(LeaderBoardTest, SendsThePlayersRowThenFetchesTheTableAndShowsRanksMedalsAndPersianDigits) {
    // A frontier is the level still to be played, so each type counts one less: 14 + 3 + 1 = 18.
    SetProgress(15, 4, 2); // 18 levels completed
    SafePlayerPrefs::SetString("BestTimeScore", "7");
    SafePlayerPrefs::SetString("PurchaseHistory", "0,3");
    SafePlayerPrefs::SetString("RewardBasedAd", "2");
    // The ampersand also separates form fields. Left unescaped it would split the name in two when
    // Fields cuts the body, and the comparison below would fail.
    SafePlayerPrefs::SetString("UserName", "پدرام & co");
    Board().OpenLeaderboard();
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last().GetMethod(), platform::WebRequest::Method::Post);
    EXPECT_EQ(Last().Url(), Url("SetUser2.php"));
    // Comparing vectors checks the order of the fields too. The stars are the 18 completed levels
    // plus the best time score of 7, which makes 25.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"id", SafePlayerPrefs::GetString("UserId")},
        {"username", "پدرام & co"},
        {"stars", "25"},
        {"leveltypes", LevelManager::Instance().GetLevelTypesString()},
        {"purchasehistory", "0,3"},
        {"otherinfo", "1.0.0 + Myket + Ads: 2 + Coins: 200 + ThinkPad X1 + Linux 6.1.0 x86_64"}};
    EXPECT_EQ(Fields(Last()), expected);
    t.Frames(1);
    EXPECT_TRUE(DialogShown(Message::Leaderboard));
    EXPECT_EQ(Panel(), "Loading");
    // The close button stays locked until the exchange ends, on the table or on the failed panel.
    EXPECT_FALSE(CloseWorks());

    // The answer to the post is rank, name and stars parted by '#'. It fills the own row while the
    // panel still says Loading, because the table is yet to come.
    ASSERT_TRUE(web.AnswerNext("12#پدرام & co#25"));
    t.Frames(1);
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(Last().GetMethod(), platform::WebRequest::Method::Get);
    EXPECT_EQ(Last().Url(), Url("GetUsers.php"));
    EXPECT_EQ(Panel(), "Loading");
    EXPECT_FALSE(CloseWorks());
    UserRow& mine = *Board().MyUserRow;
    EXPECT_EQ(Text(mine.RankTxt), "۱۲");
    EXPECT_EQ(Text(mine.NameTxt), "پدرام & co");
    EXPECT_EQ(Text(mine.NameTxtOutline), "پدرام & co");
    EXPECT_EQ(Text(mine.StarsTxt), "۲۵");
    EXPECT_EQ(MedalOf(mine), "");

    // Rows are name#stars, each ended by ';'. What follows the last ';' is dropped without being
    // checked, so five pieces give four rows.
    ASSERT_TRUE(web.AnswerNext("سارا#1250;Ali#900;مینا#40;reza#39;never shown"));
    t.Frames(1);
    EXPECT_EQ(Panel(), "Users");
    EXPECT_TRUE(CloseWorks());
    std::vector<UserRow*> rows = Board().Rows();
    ASSERT_EQ(rows.size(), 4u);
    // The table's answer carries no ranks; they follow from the order of the rows.
    const char* ranks[] = {"۱", "۲", "۳", "۴"};
    const char* medals[] = {"Emojis/1f947", "Emojis/1f948", "Emojis/1f949", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(rows[i]->RankTxt), ranks[i]);
        EXPECT_EQ(MedalOf(*rows[i]), medals[i]) << i;
    }
    EXPECT_EQ(Text(rows[0]->NameTxt), "سارا");
    EXPECT_EQ(Text(rows[0]->StarsTxt), "۱۲۵۰");
    EXPECT_EQ(Text(rows[1]->NameTxt), "Ali");
}

// One row is filled again for each case, so the step from rank 3 to 4 also shows that an earlier
// medal is taken away. Rank 125 starts with a 1 but gets no medal, so the whole number counts.
TEST_F(LeaderBoardTest, TheOwnRowTakesAMedalForTheFirstThreeRanks) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1", "Emojis/1f947"}, {"2", "Emojis/1f948"}, {"3", "Emojis/1f949"}, {"4", ""}, {"125", ""}};
    for (const auto& [rank, medal] : cases) {
        ASSERT_TRUE(Board().SetUserRowValues(*Board().MyUserRow, rank + "#me#5"));
        EXPECT_EQ(MedalOf(*Board().MyUserRow), medal) << rank;
    }
}

TEST_F(LeaderBoardTest, AnswersOfTheWrongShapeOrFailuresEndOnTheFailedPanelAndNeverFetchTheTable) {
    struct Case {
        const char* name;
        bool ok;
        std::string text;
    };
    // An answer to the post needs three fields and a rank that is a number from 1 up. Each case
    // breaks this in one way, or fails the request itself.
    const std::vector<Case> cases{{"failed request", false, ""},         {"empty answer", true, ""},
                                  {"two fields", true, "1#me"},          {"rank zero", true, "0#me#5"},
                                  {"rank not a number", true, "x#me#5"}, {"negative rank", true, "-2#me#5"}};
    for (const Case& c : cases) {
        // Requests pile up over the loop, so each case is measured from its own starting count:
        // one more is the post, two more would mean the table was fetched.
        std::size_t before = Sent();
        Board().OpenLeaderboard();
        if (c.ok) {
            web.AnswerNext(c.text);
        } else {
            web.FailNext();
        }
        t.Frames(2);
        EXPECT_EQ(Panel(), "Failed") << c.name;
        EXPECT_TRUE(CloseWorks()) << c.name;
        EXPECT_EQ(Sent(), before + 1) << c.name << ": the table must not be asked for";
    }
}

TEST_F(LeaderBoardTest, AFailedOrMisshapenTableKeepsTheOldRowsBehindTheFailedPanel) {
    Board().OpenLeaderboard();
    web.AnswerNext("1#me#5");
    t.Frames(1);
    web.AnswerNext("a#3;b#2;");
    t.Frames(2);
    ASSERT_EQ(Board().Rows().size(), 2u);
    for (bool fail : {true, false}) {
        Board().OpenLeaderboard();
        web.AnswerNext("1#me#5");
        t.Frames(1);
        if (fail) {
            web.FailNext();
        } else {
            // The second row is ended by ';' but has no '#', which refuses the whole table. The
            // good first row must not be put in alone, or one row would be left instead of two.
            web.AnswerNext("a#3;no stars here;");
        }
        t.Frames(2);
        EXPECT_EQ(Panel(), "Failed");
        EXPECT_TRUE(CloseWorks());
        EXPECT_EQ(Board().Rows().size(), 2u);
    }
    // An empty table is a table: no rows.
    Board().OpenLeaderboard();
    web.AnswerNext("1#me#5");
    t.Frames(1);
    // An empty text is accepted here, although the same text in answer to the post is a failure.
    web.AnswerNext("");
    t.Frames(2);
    EXPECT_EQ(Panel(), "Users");
    EXPECT_TRUE(Board().Rows().empty());
}

TEST_F(LeaderBoardTest, TheHomeButtonOpensTheLeaderboardThroughTheNetworkCheck) {
    SetProgress(21, 1, 1);
    UiManager::Instance().GoToHomePanel();
    t.Frames(1);
    auto* button = At("Game/Canvas/HomePanel/LeaderboardBtn").GetComponent<engine::Button>();
    EXPECT_EQ(button->label, "LeaderBoard.OpenLeaderboard");
    // Going to the home panel can also send a version check, so only posts of the player's row are
    // counted.
    auto rowsSent = [this] {
        int n = 0;
        for (const auto& r : web.Sent()) n += r->Url() == Url("SetUser2.php");
        return n;
    };
    network.SetReachable(false);
    button->Press();
    t.Frames(2);
    EXPECT_TRUE(DialogShown(Message::Internet));
    EXPECT_EQ(rowsSent(), 0);
    network.SetReachable(true);
    button->Press();
    EXPECT_EQ(rowsSent(), 1);
}

TEST_F(LeaderBoardTest, ChangingTheNameCostsFifteenCoinsAndSendsTheNewNameOrDoesNothing) {
    std::string current = SafePlayerPrefs::GetString("UserName");
    struct Case {
        const char* name;
        std::string typed;
        int coins;
    };
    // Each case breaks one condition and meets the others: 200 coins are plenty, and 14 is one
    // short of the price.
    const std::vector<Case> refused{{"same name", current, 200}, {"empty", "", 200}, {"14 coins", "نیما", 14}};
    // Opened once for all the refused cases, since a refusal has to leave the dialog open for the
    // next try.
    MessageManager::Instance().ChangeNameMessage(true);
    t.Frames(1);
    for (const Case& c : refused) {
        SafePlayerPrefs::SetString("Coin", std::to_string(c.coins));
        TypeName(c.typed);
        UserNameManager* names = At("Game/Managers/UserNameManager").GetComponent<UserNameManager>();
        names->ChangeUserName();
        t.Frames(1);
        EXPECT_EQ(Coins(), c.coins) << c.name;
        EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), current) << c.name;
        EXPECT_EQ(Sent(), 0u) << c.name;
        EXPECT_TRUE(DialogShown(Message::ChangeName)) << c.name;
        EXPECT_FALSE(MessageManager::Instance().IsClosing(Message::ChangeName)) << c.name;
    }
    // Exactly the price is enough: 15 - 15 leaves 0.
    SafePlayerPrefs::SetString("Coin", "15");
    TypeName("نیما");
    // The refused cases call the manager directly; this one presses the button and so checks its
    // wiring too.
    At("Game/Canvas/Messages/ChangeName/Card/ConfirmBtn").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(SafePlayerPrefs::GetString("UserName"), "نیما");
    ASSERT_EQ(Sent(), 1u);
    // Field 1 is the user name, as id comes first in the form. The new name has to be stored
    // before the form is built, or the old one would be sent.
    EXPECT_EQ(Fields(Last())[1], (std::pair<std::string, std::string>{"username", "نیما"}));
    t.Frames(1);
    EXPECT_TRUE(MessageManager::Instance().IsClosing(Message::ChangeName));
    EXPECT_TRUE(DialogShown(Message::Leaderboard));
}

TEST_F(LeaderBoardTest, TheNameFieldStartsWithTheStoredNameMirroredRightToLeftAndKeepsItsLengthLimit) {
    auto& field = *At("Game/Canvas/Messages/ChangeName/Card/InputName").GetComponent<engine::InputField>();
    auto& mirror = *At("Game/Canvas/Messages/ChangeName/Card/InputName/Text").GetComponent<engine::Text>();
    MessageManager::Instance().ChangeNameMessage(true);
    t.Frames(2);
    EXPECT_EQ(field.GetText(), SafePlayerPrefs::GetString("UserName"));
    EXPECT_EQ(mirror.GetText(), field.GetText());
    EXPECT_TRUE(mirror.rightToLeft);
    field.SetText("یک نام بسیار بسیار بلند برای جدول");
    // The limit counts characters, not bytes: a Persian letter takes two bytes in UTF-8, so "نیما"
    // is 4 here and not 8.
    EXPECT_EQ(engine::Utf8::Decode(field.GetText()).size(), static_cast<std::size_t>(field.characterLimit));
    EXPECT_GT(field.characterLimit, 0);
    // No frame runs after SetText, so the mirror has to follow the field at once.
    EXPECT_EQ(mirror.GetText(), field.GetText());
}

} // namespace
} // namespace online_test
