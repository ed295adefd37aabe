/*
 * Runs backup and restore of the stored values against a scripted web service. A backup sends the
 * enciphered entries with the player's id and a device secret, and keeps the code that comes back
 * for the next upload. A restore fetches a save by its code, checks it and holds it until the
 * player confirms. It then replaces the store, keeps the old file aside and reloads the game.
 * Answers take effect on a later frame, so the tests run frames before they read the status.
 */
#include <filesystem>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "online/BackupManager.h"
#include "online/OnlineFixture.h"
#include "platform/Crypto.h"
#include "storage/SaveFile.h"

namespace online_test {
namespace {

using Message = MessageManager::Message;

struct BackupTest : OnlineFixture {
    BackupManager& Backup() { return BackupManager::Instance(); }
    // The phrase the game itself uses, read from its settings, so that the tests can build saves
    // it accepts and look up entries in its uploads.
    std::string Phrase() { return t.engine.GetSettings().Get("PassPhrase"); }

    void SetUp() override {
        OnlineFixture::SetUp();
        Backup().Open();
        t.Frames(1);
    }
    // A save export holding these values, enciphered under `phrase`.
    std::string SaveOf(const std::map<std::string, std::string>& values, const std::string& phrase) {
        // Names are enciphered as well as values. Looking an entry up by its enciphered name works
        // because the same name and phrase give the same text.
        std::map<std::string, std::string> entries;
        for (const auto& [name, value] : values) {
            entries[platform::Crypto::EncipherText(name, phrase)] = platform::Crypto::EncipherText(value, phrase);
        }
        return SaveFile::Write(entries);
    }
    void Restore(const std::string& code) {
        Backup().inputCode->SetText(code);
        Backup().RestoreBtn();
        t.Frames(1);
    }
    // Needs at least one request to have been sent, since back() on an empty list is undefined.
    std::shared_ptr<platform::WebRequest> LastRequest() { return web.Sent().back(); }
};

TEST_F(BackupTest, WithoutANetworkTheInternetDialogInsteadAndNothingSent) {
    network.SetReachable(false);
    Backup().BackupBtn();
    t.Frames(2);
    EXPECT_TRUE(DialogShown(Message::Internet));
    EXPECT_FALSE(Backup().IsOpen()) << "the notice would be hidden under the backup dialog";
    // The failed backup closed the dialog, so it has to be opened again before the restore can be
    // tried.
    Backup().Open();
    Restore("ABCD-EFGH-K");
    t.Frames(2);
    EXPECT_FALSE(Backup().IsOpen());
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(BackupTest, TheUploadCarriesTheStoreButNotTheDeviceEntries) {
    SafePlayerPrefs::SetString(CoinManager::CoinKey, "345");
    Backup().BackupBtn();
    // No frame has run since the button was pressed: the request goes out within the call.
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last().Url(), Url("Backup.php"));
    auto fields = Fields(Last());
    // A first upload has three fields, as there is no code yet. Once a code has been received a
    // fourth field carries it, as the second upload below shows.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>{"id", SafePlayerPrefs::GetString("UserId")}));
    const std::string secret = fields[1].second;
    EXPECT_EQ(fields[1].first, "secret");
    EXPECT_EQ(secret.size(), 64u);
    EXPECT_EQ(secret, SafePlayerPrefs::GetString(BackupManager::SecretKey));
    auto entries = SaveFile::Read(fields[2].second);
    // The secret is in the local store by now, as the check above shows, so its absence here means
    // that it was left out of the upload on purpose.
    EXPECT_EQ(entries.count(platform::Crypto::EncipherText(BackupManager::SecretKey, Phrase())), 0u);
    EXPECT_EQ(entries.at(platform::Crypto::EncipherText(CoinManager::CoinKey, Phrase())),
              platform::Crypto::EncipherText("345", Phrase()));
    EXPECT_FALSE(Backup().closeBtn->interactable);
    // Both buttons are tried while the first request is unanswered; the count has to stay at 1.
    Backup().BackupBtn();
    Restore("GD44-X92Z-D");
    EXPECT_EQ(Sent(), 1u) << "nothing more is sent while the upload is in flight";
    web.AnswerNext("GD44-X92Z-D");
    t.Frames(1);
    EXPECT_EQ(Backup().Status(), "BackedUp");
    EXPECT_EQ(Backup().codeTxt->GetText(), "GD44-X92Z-D");
    EXPECT_TRUE(Backup().closeBtn->interactable);

    // The next backup proves itself with the same secret and the code it was given.
    Backup().BackupBtn();
    auto again = Fields(Last());
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[1].second, secret);
    EXPECT_EQ(again[3], (std::pair<std::string, std::string>{"code", "GD44-X92Z-D"}));
    // A 403 has a status of its own, Refused, while an answer that is not a code ends as Failed.
    LastRequest()->Fail("forbidden", 403);
    t.Frames(1);
    EXPECT_EQ(Backup().Status(), "Refused");
    Backup().BackupBtn();
    web.AnswerNext("<html>proxy error</html>");
    t.Frames(1);
    EXPECT_EQ(Backup().Status(), "Failed");
    // Neither failure may overwrite the code from the successful backup, because the next upload
    // has to send it again.
    EXPECT_EQ(SafePlayerPrefs::GetString(BackupManager::CodeKey), "GD44-X92Z-D");
}

TEST_F(BackupTest, ARestoreThatCannotBeUsedChangesNothing) {
    SafePlayerPrefs::SetString(CoinManager::CoinKey, "200");
    struct Case {
        const char* why;
        long status; // 0: answered with the text
        std::string answer;
        // The last two rows differ in how far they get: the first is JSON but not a save, while
        // the second is a well-formed save whose entries were enciphered under a different phrase.
        // Both end as Damaged.
        std::string expected;
    } cases[] = {
        {"wrong or unknown code", 0, "null", "WrongCode"},
        {"rate limited", 429, "", "TooMany"},
        {"no answer", 500, "", "Failed"},
        {"not a save", 0, "{\"coins\": 9999}", "Damaged"},
        {"a save of another build", 0, SaveOf({{"Coin", "9999"}}, "another phrase"), "Damaged"},
    };
    for (const Case& c : cases) {
        Restore("GD44-X92Z-D");
        ASSERT_EQ(LastRequest()->Url(), Url("Restore.php")) << c.why;
        if (c.status) {
            LastRequest()->Fail("refused", c.status);
        } else {
            web.AnswerNext(c.answer);
        }
        t.Frames(1);
        EXPECT_EQ(Backup().Status(), c.expected) << c.why;
        EXPECT_FALSE(Backup().confirmPanel->ActiveSelf()) << c.why;
        // Called although the confirm panel is hidden, to show that no rejected save is held back
        // for a later confirmation. The frames after it would let a reload happen if one had been
        // started.
        Backup().ConfirmRestore();
        t.Frames(2);
        EXPECT_EQ(SafePlayerPrefs::GetString(CoinManager::CoinKey), "200") << c.why;
    }
}

TEST_F(BackupTest, AConfirmedRestoreReplacesTheStoreKeepsTheOldAsideAndReloads) {
    SafePlayerPrefs::SetString(CoinManager::CoinKey, "200");
    // A backup comes first so that the device has a secret before the restore. The save below
    // contains none, so the secret can survive only if the restore carries it over.
    Backup().BackupBtn();
    web.AnswerNext("GD44-X92Z-D"); // this device now has a secret of its own
    t.Frames(1);
    const std::string secret = SafePlayerPrefs::GetString(BackupManager::SecretKey);
    const std::string player = "11111111-1111-4111-8111-111111111111";
    // The code is typed in small letters with spaces. It is sent just as typed, and stored in the
    // same form after the restore.
    Restore("kq7m xh3p 9");
    EXPECT_EQ(Fields(Last()), (std::vector<std::pair<std::string, std::string>>{{"code", "kq7m xh3p 9"}}));
    web.AnswerNext(
        SaveOf({{"Coin", "975"}, {"WordsLevel", "12"}, {"ProverbsLevel", "3"}, {"UserId", player}}, Phrase()));
    t.Frames(1);
    ASSERT_EQ(Backup().Status(), "Confirm");
    EXPECT_TRUE(Backup().confirmPanel->ActiveSelf());
    EXPECT_EQ(Backup().FetchedSummary().at("WordsLevel"), "12");
    // This level is not in the save, and the summary gives 1 for it instead of leaving it out.
    EXPECT_EQ(Backup().FetchedSummary().at("MoviesAndSeriesLevel"), "1");
    EXPECT_EQ(Backup().FetchedSummary().at("Coin"), "975");
    EXPECT_NE(Backup().confirmTxt->GetText().find("۱۲"), std::string::npos);
    EXPECT_NE(Backup().confirmTxt->GetText().find("۹۷۵"), std::string::npos);
    EXPECT_EQ(SafePlayerPrefs::GetString(CoinManager::CoinKey), "200") << "nothing changes before the confirmation";

    Backup().ConfirmRestore();
    // The confirmation leads to a rebuild of the game, which needs a few frames before the
    // managers can be read again.
    t.Frames(3);
    EXPECT_EQ(Coins(), 975) << "the rebuilt game reads the restored coins";
    EXPECT_EQ(SafePlayerPrefs::GetString("UserId"), player);
    EXPECT_EQ(SafePlayerPrefs::GetString("WordsLevel"), "12");
    EXPECT_EQ(SafePlayerPrefs::GetString(BackupManager::SecretKey), secret) << "the device keeps its secret";
    EXPECT_EQ(SafePlayerPrefs::GetString(BackupManager::CodeKey), "kq7m xh3p 9");
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(t.engine.Prefs().File().parent_path())) {
        // rfind with position 0 matches at the start of the name alone, so the comparison adds 1
        // for each file with this prefix. The rest of the name is left open.
        kept += e.path().filename().string().rfind("prefs.json.before-restore-", 0) == 0;
    }
    EXPECT_EQ(kept, 1);
}

} // namespace
} // namespace online_test
